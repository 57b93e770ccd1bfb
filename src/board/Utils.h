// Shared helpers: the side tables and side arithmetic of the board, the wait-for-condition routine,
// and small text and vector helpers.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "board/Side.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class Utils {
 public:
  // Callers walk these in order and their results depend on it.
  // The eight directions clockwise (on screen, y up) from Top.
  static constexpr std::array<Side, 8> allSides = {Side::Top,    Side::TopRight,   Side::Right, Side::BottomRight,
                                                   Side::Bottom, Side::BottomLeft, Side::Left,  Side::TopLeft};
  static constexpr std::array<Side, 4> straightSides = {Side::Top, Side::Bottom, Side::Right, Side::Left};
  static constexpr std::array<Side, 4> slantedSides = {Side::TopLeft, Side::TopRight, Side::BottomRight,
                                                       Side::BottomLeft};

  // Shown by the "WaitingStatus" label.
  static inline std::string waitingStatus;

  // Inline: gravity and the match scans ask these for every slot each frame.
  static constexpr int SideOffsetX(Side side) { return Row(side).dx; }
  static constexpr int SideOffsetY(Side side) { return Row(side).dy; }
  static constexpr Side MirrorSide(Side side) { return Row(side).mirror; }
  // The horizontal (Right/Left) and vertical (Top/Bottom) parts of a side; Null where it has none.
  static constexpr Side SideHorizontal(Side side) { return Row(side).horizontal; }
  static constexpr Side SideVertical(Side side) { return Row(side).vertical; }
  // Turns clockwise by `steps` eighths; Null counts as the step before Top.
  static constexpr Side RotateSide(Side side, int steps) {
    long long r = (static_cast<long long>(Row(side).clockIndex) + steps) % 8;
    if (r < 0) r += 8;
    return allSides[static_cast<size_t>(r)];
  }

  // Ends once `condition` has held on consecutive frames for more than `delay` game seconds.
  static ::WaitFor WaitFor(std::function<bool()> condition, float delay);

  // Seconds, rounded up, as "mm:ss" (minutes above 99 take three digits).
  static std::string ToTimerFormat(float t);
  // `value` with the character at `index` replaced; `value` itself when `index` lies outside it.
  static std::string StringReplaceAt(const std::string& value, int index, char newchar);
  // Letters and digits from a freshly seeded generator, so keys never repeat a seeded game's draws.
  static std::string GenerateKey(int length);

  template <class Map>
  static std::optional<typename Map::mapped_type> GetDataValueForKey(const Map& dict, const std::string& key) {
    auto found = dict.find(key);
    if (found == dict.end()) return std::nullopt;
    return found->second;
  }

  static Vector2 Vector3to2(Vector3 v) { return {v.x, v.y}; }

 private:
  struct SideRow {
    int dx, dy;
    Side mirror, horizontal, vertical;
    int clockIndex;  // position in allSides; -1 for Null
  };
  // Indexed by SideValue.
  static constexpr SideRow sideRows[] = {
      {0, 0, Side::Null, Side::Null, Side::Null, -1},         // Null
      {0, 1, Side::Bottom, Side::Null, Side::Top, 0},         // Top
      {0, -1, Side::Top, Side::Null, Side::Bottom, 4},        // Bottom
      {1, 0, Side::Left, Side::Right, Side::Null, 2},         // Right
      {-1, 0, Side::Right, Side::Left, Side::Null, 6},        // Left
      {1, 1, Side::BottomLeft, Side::Right, Side::Top, 1},    // TopRight
      {-1, 1, Side::BottomRight, Side::Left, Side::Top, 7},   // TopLeft
      {1, -1, Side::TopLeft, Side::Right, Side::Bottom, 3},   // BottomRight
      {-1, -1, Side::TopRight, Side::Left, Side::Bottom, 5},  // BottomLeft
  };
  static constexpr const SideRow& Row(Side side) { return sideRows[SideValue(side)]; }
};
