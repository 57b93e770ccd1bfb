// The first-time guide: on level 1, until the player has won a level, a hand shows one valid swap,
// sliding from a chip to its neighbour, until the player makes a swap. The move is the first the move
// search finds (no random draw), so the guide leaves seeded games as they were.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameObject;

class FirstSwapGuide : public Component {
 public:
  static inline FirstSwapGuide* main = nullptr;
  Ref<GameObject> hand;  // the "GuideHand" on the board while it shows

  void Awake() override { main = this; }
  void OnDestroy() override;
  void Start() override;
  // Whether the guide is due now: level 1, no level won yet, the level in play and no swap made.
  static bool Due();

 private:
  Routine Guide();
  void Hide();
};
