// Shows its children while the play session is in a state the player should be told of: the board being
// shuffled, or a goal done while the score the level also needs is not yet there.
#pragma once

#include "ui/ChildrenMask.h"

class SessionMask : public ChildrenMask {
 public:
  enum class Rule { Shuffling, ScoreStillNeeded };
  Rule rule = Rule::Shuffling;

  SessionMask() = default;
  explicit SessionMask(Rule r) : rule(r) {}

  bool Shows() const;
  void OnEnable() override;
  // Session states change in play, so the rule is checked every frame (a few reads).
  void Update() override { Refresh(); }
  void Refresh();
};
