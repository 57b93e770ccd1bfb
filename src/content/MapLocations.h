// The level map as content: its camera and content root away from the board, the location templates
// (scenery tiles, the winding path's button slots, the joints and the clouds over them) and the level
// button template.
#pragma once

#include "engine/core/GameObject.h"

class LevelMap;

namespace MapContent {
// Artwork pixels across the map; also the world width of a location (in hundreds).
inline constexpr float mapSize = 1024;
inline constexpr float width = mapSize / 100;
inline constexpr float locationHeight = 2 * width;  // two square tiles
inline constexpr int slotsPerLocation = 15;
inline constexpr float pathAmplitude = 2.6f;  // keep in step with scripts/map-art
// The map lies this far to the right of the board, so neither camera sees the other's world.
inline constexpr float worldOffsetX = 1000;
// Authored sceneries first, then the same with another palette, round and round: enough locations for the
// shipped levels and room to grow.
inline constexpr int locationCount = 8;
}  // namespace MapContent

// Adds the map under `holder` (an object of the "LevelList" panel) and registers the "LevelButton"
// template when the template registry exists.
LevelMap* BuildLevelMap(GameObject* holder);
