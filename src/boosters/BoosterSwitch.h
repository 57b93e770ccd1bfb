// The hand: swaps two neighbouring chips the player swipes, whether or not they match, without using a move.
#pragma once

#include "board/Side.h"
#include "boosters/BoosterTool.h"

class Chip;

class BoosterSwitch : public BoosterTool {
 public:
  static constexpr float reachDelay = 0.5f;  // game seconds from the hand's reach to the swap

  Ref<Animation> hand;

  Routine Switch();
  // The hand's turn about the view axis for a swipe towards `side`: it is drawn reaching up.
  static float HandAngle(Side side);

 protected:
  Routine Run() override { return Switch(); }
  Animation* Picture() const override { return hand.Get(); }
  bool TakesTaps() const override { return false; }
  void Released() override;

 private:
  // Takes the place of the swipe's swap while the page is up: records the swipe instead of swapping.
  void Catch(Chip* chip, Side side);

  Ref<Chip> a_;
  Ref<Chip> b_;
  Side side_ = Side::Null;
  bool catching_ = false;
};
