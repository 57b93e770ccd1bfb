// Counting the score up and earning the stars on the way.
#include "ui/ScoreTally.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/LevelProfile.h"
#include "engine/animation/Animation.h"
#include "engine/core/Time.h"
#include "session/SessionAssistant.h"
#include "ui/EasingFunctions.h"
#include "ui/StarType.h"

namespace {
int SessionScore() { return SessionAssistant::main ? SessionAssistant::main->score : 0; }
}  // namespace

int ScoreTally::StarsEarned() { return LevelProfile::main ? StarsReached(*LevelProfile::main, SessionScore()) : 0; }

void ScoreTally::Awake() {
  if (!label) label = GetComponent<Text>();
}

void ScoreTally::OnEnable() {
  elapsed_ = 0;
  sinceStar_ = starInterval;  // the first star need not wait for an earlier one
  starsShown_ = 0;
  for (const Ref<GameObject>& star : stars)
    if (GameObject* go = star.Get()) go->SetActive(false);
  ShowCount(0);
}

void ScoreTally::Update() {
  elapsed_ += Time::unscaledDeltaTime;
  sinceStar_ += Time::unscaledDeltaTime;
  const int score = SessionScore();
  const float progress = countSeconds > 0 ? std::clamp((elapsed_ - delay) / countSeconds, 0.f, 1.f) : 1.f;
  ShowCount(progress >= 1 ? score : static_cast<int>(std::lround(score * EasingFunctions::easeOutCubic(progress))));

  if (starsShown_ >= StarsEarned() || sinceStar_ < starInterval || elapsed_ < delay) return;
  const auto next = static_cast<StarType>(starsShown_);
  // Once the count has arrived every earned star comes, whatever order the level's star scores are in.
  if (progress >= 1 || shown_ >= StarScore(*LevelProfile::main, next)) PopStar();
}

void ScoreTally::ShowCount(int value) {
  shown_ = value;
  if (Text* text = label.Get()) text->text = std::to_string(value);
}

void ScoreTally::PopStar() {
  GameObject* go = stars[static_cast<size_t>(starsShown_)].Get();
  starsShown_++;
  sinceStar_ = 0;
  if (!go) return;
  go->SetActive(true);
  if (Animation* player = go->GetComponent<Animation>()) player->Play();
}
