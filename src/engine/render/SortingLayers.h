// The ordered sorting layers, back to front, registered by the content at start-up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class SortingLayers {
 public:
  static constexpr std::string_view defaultLayer = "Default";

  // Replaces the order, back to front. "Default" goes first when the list lacks it, so every
  // name keeps a place to sort at.
  static void Set(std::vector<std::string> backToFront);
  // Puts a layer in front of all others; a known name keeps its place.
  static void Add(std::string_view name);
  // Larger values draw later, in front. "Default" is 0, layers behind it are negative, and an
  // unknown name sorts as "Default".
  static int Value(std::string_view name);
  static bool Exists(std::string_view name);
  static const std::vector<std::string>& Names();
  // Back to the single "Default" layer; also runs on scene teardown.
  static void Reset();
};
