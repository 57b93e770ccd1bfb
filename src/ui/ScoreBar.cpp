// Rolling the bar and awarding the stars.
#include "ui/ScoreBar.h"

#include "board/LevelProfile.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "session/SessionAssistant.h"
#include "ui/ScoreRoll.h"

Notification<StarType> ScoreBar::onStarGet;

namespace {
// The notification is static and outlives any one bar, so a scene reset has to drop its
// subscribers. The variable exists only to register the hook at start-up.
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { ScoreBar::onStarGet.Clear(); });
constexpr float rangePerSecond = 0.1f;
}  // namespace

void ScoreBar::Awake() {
  if (!slider) slider = GetComponent<Slider>();
}

void ScoreBar::OnEnable() {
  SessionAssistant* session = SessionAssistant::main;
  if (!session) return;
  // Starts at the score already reached, so a bar shown again does not roll up from zero.
  current = static_cast<float>(session->score);
  if (LevelProfile::main) max = LevelProfile::main->thirdStarScore;
}

void ScoreBar::Update() {
  SessionAssistant* session = SessionAssistant::main;
  if (!session) return;
  target = static_cast<float>(session->score);
  // The step scales with max: at 10000 points it is 1000 per second.
  current = RollScore(current, target, Time::deltaTime * static_cast<float>(max) * rangePerSecond);
  if (Slider* bar = slider.Get()) bar->SetValue(max > 0 ? current / static_cast<float>(max) : 0.f);

  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return;
  // In order, so a big jump awards every star it passes in the same frame, each once.
  for (StarType star : {StarType::First, StarType::Second, StarType::Third}) {
    int rank = static_cast<int>(star);
    if (session->stars <= rank && current >= static_cast<float>(StarScore(*level, star))) {
      // Raised before the event, so a listener reading the session already finds this star
      // counted, and the test above cannot pass for it again.
      session->stars = rank + 1;
      onStarGet.Invoke(star);
    }
  }
}
