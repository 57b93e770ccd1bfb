// Directions on the board and integer board positions. Field coordinates: y grows upwards.
#pragma once

#include <array>
#include <string_view>

enum class Side { Null = 0, Top = 1, Bottom = 2, Right = 3, Left = 4, TopRight = 5, TopLeft = 6, BottomRight = 7, BottomLeft = 8 };

// 0..8 for the nine directions; anything else reads as Null, so a stray value can index a per-side table.
constexpr int SideValue(Side side) {
  int v = static_cast<int>(side);
  return v >= 0 && v <= 8 ? v : 0;
}

// "Top", "BottomLeft", ...; objects named after a side use these.
constexpr std::string_view SideName(Side side) {
  constexpr std::string_view names[] = {"Null",    "Top",     "Bottom",      "Right",     "Left",
                                        "TopRight", "TopLeft", "BottomRight", "BottomLeft"};
  return names[SideValue(side)];
}

struct int2 {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const int2&) const = default;
};

// One entry per side, indexed by Side; a stray value lands on the Null entry.
template <class T>
struct SideArray {
  std::array<T, 9> values{};
  constexpr T& operator[](Side side) { return values[SideValue(side)]; }
  constexpr const T& operator[](Side side) const { return values[SideValue(side)]; }
};
