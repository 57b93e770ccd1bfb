// The block: a crate on a slot that keeps chips out until it has taken one to three hits, showing how
// many are left; the only blocker the block target counts.
#pragma once

#include <string>
#include <vector>

#include "board/BlockInterface.h"
#include "engine/core/Routine.h"

class Animation;
class SpriteRenderer;

class Block : public BlockInterface {
 public:
  int level = 1;  // hits still needed
  std::vector<std::string> sprites;  // level n shows entry n - 1
  SpriteRenderer* sr = nullptr;
  Animation* anim = nullptr;
  bool destroying = false;
  std::string crush_effect;  // template of the crumble left where it breaks

  // Block pieces on the board, breaking ones included until they are gone.
  static int Count();

  void Awake() override;
  void Initialize() override;
  void BlockCrush(bool force) override;
  bool CanBeCrushedByNearSlot() override { return true; }
  void SetLevel(int value) override { level = value; }

 private:
  void ShowLevel();
  Routine DestroyRoutine();
};
