// The goal and limit sentences.
#include "ui/TargetDescriptionDisplay.h"

#include "board/Utils.h"
#include "ui/DinaLabel.h"

namespace {
// Without a special target the goal is the first star's score: 1000 there gives "You need to reach
// 1000 points."
std::string Goal(const LevelProfile& level) {
  switch (level.target) {
    case FieldTarget::None:
      return DinaLabel::Format("You need to reach {0} points.", {std::to_string(level.firstStarScore)});
    case FieldTarget::Jelly: return DinaLabel::Format("You need to destroy {0} jellies in this level.", {"all"});
    case FieldTarget::Block:
      return DinaLabel::Format("You need to destroy {0} chocolate blocks in this level.", {"all"});
    case FieldTarget::Color: return "You need to destroy a certain number of chips of a certain color.";
    case FieldTarget::SugarDrop: return "You need to drop all arcon chips.";
  }
  // Reached only by a value outside the listed targets; the goal is then empty and Describe's
  // result begins with its joining space.
  return {};
}

// A move count of 25 gives "You have only 25 moves to accomplish this."; a time limit is formatted
// as a timer first.
std::string Limit(const LevelProfile& level) {
  switch (level.limitation) {
    case Limitation::Moves:
      return DinaLabel::Format("You have only {0} moves to accomplish this.", {std::to_string(level.moveCount)});
    case Limitation::Time:
      return DinaLabel::Format("You have only {0} of time to accomplish this.",
                               {Utils::ToTimerFormat(static_cast<float>(level.duration))});
  }
  return {};
}
}  // namespace

std::string TargetDescriptionDisplay::Describe(const LevelProfile* level) {
  // The null test must come first, since both helpers take a reference.
  return level ? Goal(*level) + " " + Limit(*level) : std::string();
}

void TargetDescriptionDisplay::Awake() {
  if (!text) text = GetComponent<Text>();
}

void TargetDescriptionDisplay::OnEnable() {
  // Written only on enabling, so a level change while shown appears at the next enable; without a
  // level the label is cleared.
  if (Text* label = text.Get()) label->text = Describe(LevelProfile::main.get());
}
