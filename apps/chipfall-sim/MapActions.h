// The map's scenario actions: {"do":"pointer","path":[[x,y],...],"seconds":T} (a mouse drag along screen
// points, pressed at the first and released at the last), {"do":"touches","paths":[[[x,y],...],...],
// "seconds":T} (one finger per path, all together: a pinch), {"do":"wheel","delta":D} (mouse wheel notches,
// up is positive); and the snapshot's "map".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// Longest gesture a scenario may ask for.
inline constexpr double maxGestureSeconds = 60;

// What a gesture key's value must be ("" when it fits); nullopt for a key that is no gesture key.
std::optional<std::string> GestureValueProblem(const std::string& key, const nlohmann::json& value);

// Screen points of a checked path.
std::vector<Vector2> PathPoints(const nlohmann::json& path);

// The map camera's position and half-height, the spawned locations' numbers and each spawned button's level,
// locked flag and stars; null while the map is not shown.
nlohmann::json MapJson();
