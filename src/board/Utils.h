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

  static int SideOffsetX(Side side);
  static int SideOffsetY(Side side);
  static Side MirrorSide(Side side);
  // The horizontal (Right/Left) and vertical (Top/Bottom) parts of a side; Null where it has none.
  static Side SideHorizontal(Side side);
  static Side SideVertical(Side side);
  // Turns clockwise by `steps` eighths; Null counts as the step before Top.
  static Side RotateSide(Side side, int steps);

  // Ends once `condition` has held on consecutive frames for more than `delay` game seconds.
  static Routine WaitFor(std::function<bool()> condition, float delay);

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
};
