// Side tables, the wait-for-condition routine and the text helpers.
#include "board/Utils.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string_view>

#include "engine/core/Scene.h"

namespace {

struct SideRow {
  int dx, dy;
  Side mirror, horizontal, vertical;
  int clockIndex;  // position in allSides; -1 for Null
};

// Indexed by SideValue.
constexpr SideRow sideRows[] = {
    {0, 0, Side::Null, Side::Null, Side::Null, -1},                 // Null
    {0, 1, Side::Bottom, Side::Null, Side::Top, 0},                 // Top
    {0, -1, Side::Top, Side::Null, Side::Bottom, 4},                // Bottom
    {1, 0, Side::Left, Side::Right, Side::Null, 2},                 // Right
    {-1, 0, Side::Right, Side::Left, Side::Null, 6},                // Left
    {1, 1, Side::BottomLeft, Side::Right, Side::Top, 1},            // TopRight
    {-1, 1, Side::BottomRight, Side::Left, Side::Top, 7},           // TopLeft
    {1, -1, Side::TopLeft, Side::Right, Side::Bottom, 3},           // BottomRight
    {-1, -1, Side::TopRight, Side::Left, Side::Bottom, 5},          // BottomLeft
};

const SideRow& Row(Side side) { return sideRows[SideValue(side)]; }

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void ClearStatics() { Utils::waitingStatus.clear(); }
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);

}  // namespace

int Utils::SideOffsetX(Side side) { return Row(side).dx; }
int Utils::SideOffsetY(Side side) { return Row(side).dy; }
Side Utils::MirrorSide(Side side) { return Row(side).mirror; }
Side Utils::SideHorizontal(Side side) { return Row(side).horizontal; }
Side Utils::SideVertical(Side side) { return Row(side).vertical; }

Side Utils::RotateSide(Side side, int steps) {
  long long r = (static_cast<long long>(Row(side).clockIndex) + steps) % 8;
  if (r < 0) r += 8;
  return allSides[static_cast<size_t>(r)];
}

Routine Utils::WaitFor(std::function<bool()> condition, float delay) { return ::WaitFor(std::move(condition), delay); }

std::string Utils::ToTimerFormat(float t) {
  // A clock that overshot zero still reads 00:00 rather than a negative time.
  double total = std::ceil(std::max(static_cast<double>(t), 0.0));
  if (!(total < 1e15)) total = 0;  // NaN or absurdly large: nothing sensible to show
  long long seconds = static_cast<long long>(total);
  long long minutes = seconds / 60;
  return TwoDigits(minutes) + ":" + TwoDigits(seconds - 60 * minutes);
}

std::string Utils::StringReplaceAt(const std::string& value, int index, char newchar) {
  if (index < 0 || static_cast<size_t>(index) >= value.size()) return value;
  std::string copy = value;
  copy[static_cast<size_t>(index)] = newchar;
  return copy;
}

std::string Utils::GenerateKey(int length) {
  static constexpr std::string_view alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
  if (length <= 0) return "";
  std::mt19937 generator(std::random_device{}());
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string key(static_cast<size_t>(length), ' ');
  for (char& c : key) c = alphabet[pick(generator)];
  return key;
}
