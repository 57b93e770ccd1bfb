// Lives: one spent per level start, given back on a win, and refilled over time while the game runs. The count
// is the profile's "live" item and the moment of the next grant its next_live_time, so both persist with it.
#pragma once

#include <string>

#include "engine/clock/TimeSpan.h"
#include "engine/core/Component.h"

class LiveSystemAssistant : public Component {
 public:
  static constexpr int lives_limit = 10;
  static constexpr TimeSpan refilling_time{0, 5, 0};

  // All of these act on ProfileAssistant::main->local_profile and do nothing (or read 0) before it is loaded.
  // The count is kept within 0..lives_limit on every path.
  static int lives();
  // Arms the due time when the count drops from the limit, clears it when the count reaches the limit.
  static void lives(int value);
  // Spends one life; with none left it spends nothing (the level registry refuses such a start anyway).
  static void BurnLive();
  // Grants the lives earned up to now (see the rule in the source).
  static void AddLive();
  // "mm:ss" left until the next grant, whole hours dropped; "00:00" when due or not armed.
  static std::string TimerText();
  // Moves the stored local due time after a zone change, so it keeps its instant; every operation here does
  // it first, and the profile's write calls it so the stored instant is right.
  static void KeepDueInstant();

  void Start() override;

 private:
  Routine LiveSystemRoutine();
};
