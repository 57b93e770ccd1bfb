// The spoon: scoops out what is in one chosen cell, hitting its blocker and jelly and taking its chip.
#pragma once

#include "boosters/BoosterTool.h"

class BoosterCut : public BoosterTool {
 public:
  static constexpr float scoopDelay = 0.91f;  // game seconds from the spoon's dip to the scoop

  Ref<Animation> spoon;

  Routine Cut();

 protected:
  Routine Run() override { return Cut(); }
  Animation* Picture() const override { return spoon.Get(); }
  void Released() override { HoldPanels(false); }

 private:
  // The scoop holds page changes back while it plays; the hold is given back however the page ends.
  void HoldPanels(bool hold);
  bool holding_ = false;
};
