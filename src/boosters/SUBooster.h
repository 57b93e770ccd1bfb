// What the three start-up boosters share: on the new board each takes its item, leaves the bag and hands
// out its units on a schedule tied to the share of the level's limit still left.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SUBooster : public Component {
 public:
  static constexpr float quietHold = 0.3f;  // game seconds of rest before each unit

  void Start() override;
  // The first unit once the board is quiet; unit k + 1 once the share of the limit left drops below
  // (total - k) / total.
  Routine BoosterRountine();

  int total() const { return total_; }
  int count() const { return count_; }

 protected:
  SUBooster(std::string item, int units) : item_(std::move(item)), units_(units) {}
  virtual Routine HandOut() = 0;

 private:
  std::string item_;
  int units_;
  int total_ = 0;
  int count_ = 0;
};
