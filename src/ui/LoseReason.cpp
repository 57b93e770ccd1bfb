// Saying what a lost level still asked for.
#include "ui/LoseReason.h"

#include <cctype>

#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "session/SessionAssistant.h"

namespace {
std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the detour through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "3 red and 2 blue", "1 green, 4 yellow and 2 orange".
std::string ColoursLeft(const SessionAssistant& session) {
  // The newest entry waits in pending until another follows, so the last one can be joined with
  // "and". For counts 3, 0, 2, out becomes "3 red" when the third colour arrives, and the result
  // is "3 red and 2 blue". A single colour leaves out empty and is returned alone.
  std::string out, pending;
  for (size_t i = 0; i < session.countOfEachTargetCount.size(); i++) {
    int left = session.countOfEachTargetCount[i];
    if (left <= 0) continue;
    if (!pending.empty()) out += (out.empty() ? "" : ", ") + pending;
    pending = std::to_string(left) + " " + Lower(Chip::chipTypes[i]);
  }
  if (out.empty()) return pending;
  return out + " and " + pending;
}
}  // namespace

std::string LoseReason::Describe() {
  const LevelProfile* level = LevelProfile::main.get();
  const SessionAssistant* session = SessionAssistant::main;
  if (!level || !session) return {};
  // Tested before the target, so a level that missed both reports only the points. A score equal
  // to the first star's passes on to the target.
  if (session->score < level->firstStarScore)
    return "You needed " + std::to_string(level->firstStarScore) + " points and scored " +
           std::to_string(session->score) + ".";
  switch (level->target) {
    case FieldTarget::Jelly: return "Some jelly was still left on the board.";
    case FieldTarget::Block: return "Some blocks were still standing.";
    case FieldTarget::Color: {
      std::string left = ColoursLeft(*session);
      return left.empty() ? std::string() : "Still to collect: " + left + ".";
    }
    case FieldTarget::SugarDrop:
      return std::to_string(session->targetSugarDropsCount) + " of " + std::to_string(level->targetSugarDropsCount) +
             " sugar drops made it out.";
    case FieldTarget::None: break;
  }
  return {};
}

void LoseReason::Awake() {
  // A label assigned beforehand is kept.
  if (!label) label = GetComponent<Text>();
}

void LoseReason::OnEnable() {
  if (Text* text = label.Get()) text->text = Describe();
}
