// The wait for a condition and the text helpers; the side tables are inline in the header.
#include "board/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string_view>

#include "engine/core/Scene.h"

namespace {

std::string TwoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void ClearStatics() { Utils::waitingStatus.clear(); }
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);

}  // namespace

::WaitFor Utils::WaitFor(std::function<bool()> condition, float delay) { return {std::move(condition), delay}; }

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
  // Seeded afresh on purpose: a key is no part of a seeded game. The reduction is our own, as everywhere.
  std::mt19937 generator(std::random_device{}());
  std::string key(static_cast<size_t>(length), ' ');
  for (char& c : key) c = alphabet[static_cast<size_t>((uint64_t{generator()} * alphabet.size()) >> 32)];
  return key;
}
