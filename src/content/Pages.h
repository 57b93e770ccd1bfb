// The game's interface as content: every page the game shows by name, with its panels, their
// clips, titles and buttons, under one canvas that carries the UIAssistant.
#pragma once

class UIAssistant;

// Real seconds of every panel's show and hide clip. Page changes wait for these, so they stay
// short enough never to hold play up.
constexpr float panelShowSeconds = 0.25f;
constexpr float panelHideSeconds = 0.2f;

// Builds the canvas "UI" with its UIAssistant and every panel, all hidden. The assistant shows
// the default page, "LevelList", one frame after its start step.
UIAssistant* BuildPages();
