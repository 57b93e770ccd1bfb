// The scene the window opens on: the title and a loading bar that fills, then opens the game scene.
#pragma once

inline constexpr int loadingSceneIndex = 0;
inline constexpr int gameSceneIndex = 1;

void BuildLoadingScene();
