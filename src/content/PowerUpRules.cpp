// The special-piece rules and kinds as data.
#include "content/PowerUpRules.h"

#include <string>

#include "session/SessionAssistant.h"

namespace {
SessionAssistant::Combinations SquareRule(int priority, std::string powerup) {
  SessionAssistant::Combinations rule;
  rule.priority = priority;
  rule.powerup = std::move(powerup);
  rule.square = true;
  return rule;
}

// With neither direction required the rule fits a line of either direction.
SessionAssistant::Combinations LineRule(int priority, std::string powerup, bool crossing, int minCount) {
  SessionAssistant::Combinations rule;
  rule.priority = priority;
  rule.powerup = std::move(powerup);
  rule.horizontal = crossing;
  rule.vertical = crossing;
  rule.minCount = minCount;
  return rule;
}

SessionAssistant::PowerUps Kind(std::string name, bool coloured, int levelEditorID, std::string label) {
  SessionAssistant::PowerUps kind;
  kind.contentName = name;
  kind.name = std::move(name);
  kind.color = coloured;
  kind.levelEditorID = levelEditorID;
  kind.levelEditorName = std::move(label);
  return kind;
}
}  // namespace

void FillPowerUpRules(SessionAssistant& session) {
  // The first rule that fits wins, so the rarer shapes come first: a square, then crossing lines (L and T) of
  // six and of five, then straight lines of five and of four.
  session.combinations = {
      SquareRule(0, "Ladybird"),
      LineRule(1, "RainbowHeart", true, 6),
      LineRule(2, "SimpleBomb", true, 5),
      LineRule(3, "ColorBomb", false, 5),
      LineRule(4, "CrossBomb", false, 4),
  };
  // levelEditorID is each kind's Chip.powerId. The rainbow heart is a single template of the universal colour.
  session.powerups = {
      Kind("SimpleBomb", true, 1, "Bomb"),
      Kind("CrossBomb", true, 2, "Cross bomb"),
      Kind("ColorBomb", true, 3, "Colour bomb"),
      Kind("RainbowHeart", false, 4, "Rainbow heart"),
      Kind("Ladybird", true, 5, "Ladybird"),
  };
}
