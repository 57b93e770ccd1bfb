// A text filled from a composite format whose numbered placeholders take live game values by key
// ("CurrentMoves", "CurrentTime", "JellyCount", ...), refreshed when enabled and, with a delay, in real time.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class DinaLabel : public Component {
 public:
  using Word = std::function<std::string()>;

  // Key to value; filled once by the first label made.
  static inline std::map<std::string, Word> words;
  static inline bool initialized = false;

  Ref<Text> label;
  std::string text;  // the format: {0}, {1}, ... are the keys in order, {{ and }} literal braces
  float updateDelay = 0;  // real seconds between refreshes; 0 or less refreshes only when enabled
  float lastTime = 0;
  std::vector<std::string> keys;

  DinaLabel() = default;
  DinaLabel(std::string format, std::vector<std::string> keyList, float delay = 0)
      : text(std::move(format)), updateDelay(delay), keys(std::move(keyList)) {}

  static void Initialize();
  void UpdateLabel();

  // The composite format with its arguments. A placeholder may carry an alignment ({0,5} pads on the
  // left, {0,-5} on the right); a format part ({0:00}) has no meaning for text and is skipped. A
  // placeholder past the arguments, or a stray brace, is an authoring error: it is logged and left out.
  static std::string Format(std::string_view format, const std::vector<std::string>& args, bool* faulty = nullptr);

  void Awake() override;
  void OnEnable() override { UpdateLabel(); }
  void Update() override;

 private:
  bool reported_ = false;  // the format's fault is logged once, not on every refresh
  std::vector<std::string> args_;  // kept, so a refresh reuses the texts' storage
};
