// Rolling the shown score.
#include "ui/ScoreCounter.h"

#include <string>

#include "engine/core/Time.h"
#include "session/SessionAssistant.h"
#include "ui/ScoreRoll.h"

void ScoreCounter::Awake() {
  if (!label) label = GetComponent<Text>();
}

void ScoreCounter::OnEnable() {
  // Begins at the present score, so showing the counter does not replay the count.
  if (SessionAssistant::main) current = SessionAssistant::main->score;
}

void ScoreCounter::Update() {
  if (!SessionAssistant::main) return;
  target = SessionAssistant::main->score;
  // The step is proportional to the gap: with updateSpeed * deltaTime at 0.1, a gap of 100 gives
  // 10 and a gap of 20 gives 2.
  float gap = static_cast<float>(target - current);
  current = static_cast<int32_t>(
      RollScore(static_cast<float>(current), static_cast<float>(target), updateSpeed * Time::deltaTime * gap));
  if (Text* text = label.Get()) text->text = std::to_string(current);
}
