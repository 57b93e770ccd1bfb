// A text that shows how many of one item the player holds, and the one notification that tells every
// counter, mask and purchase button to re-read the inventory after it changed.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/Notification.h"

class ItemCounter : public Component {
 public:
  // Fired by RefreshAll; counters, masks and purchase buttons subscribe once. Cleared with the scene.
  static Notification<> refresh;

  Ref<Text> label;     // the text on the same object, taken on creation
  std::string itemID;  // authored, or set by the booster buttons

  ItemCounter() = default;
  explicit ItemCounter(std::string item) : itemID(std::move(item)) {}

  // Call after every change of an inventory count.
  static void RefreshAll() { refresh.Invoke(); }

  // The once-per-installation seed grant. It needs the loaded profile, and pages are built before the
  // profile loads, so a counter made too early defers it: every counter tries again at each refresh,
  // and the first that finds a loaded profile without the "Lunched" flag makes it.
  static void GrantFirstLaunchSeeds();
  static constexpr int firstLaunchSeeds = 300;
  static constexpr const char* lunchedKey = "Lunched";

  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }
};
