// Filling a star from a score.
#include "ui/ScoreStar.h"

#include "board/LevelProfile.h"
#include "engine/core/Time.h"
#include "progress/ProfileAssistant.h"
#include "session/SessionAssistant.h"

namespace {
constexpr float checkPeriod = 0.5f;

// A missing session, profile assistant or local profile reads as a score of 0, so a star with a
// positive threshold stays empty instead of failing.
int Score(bool fromCurrentScore, const LevelProfile& level) {
  if (fromCurrentScore) return SessionAssistant::main ? SessionAssistant::main->score : 0;
  const ProfileAssistant* profiles = ProfileAssistant::main;
  const UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  return profile ? profile->GetScore(level.level) : 0;
}
}  // namespace

void ScoreStar::Awake() {
  if (!image) image = GetComponent<Image>();
  if (!anim) anim = GetComponent<Animation>();
}

void ScoreStar::OnEnable() {
  filled = false;
  lastUpdate = 0;
  Image* icon = image.Get();
  if (!icon) return;
  // Without an empty sprite the image stays hidden until the star fills, when Update enables it
  // again.
  icon->SetEnabled(!emptyStar.empty());
  if (!emptyStar.empty()) icon->sprite = emptyStar;
}

void ScoreStar::Update() {
  // Without a level there is no threshold to reach.
  if (filled || !LevelProfile::main) return;
  float now = static_cast<float>(Time::unscaledTime);
  // After a check at 10.2 s the next one runs in the first frame at or past 10.7 s.
  if (now < lastUpdate + checkPeriod) return;
  lastUpdate = now;
  const LevelProfile& level = *LevelProfile::main;
  // Once true this latches: Update returns early until OnEnable resets it, so a later drop in
  // score does not empty the star.
  filled = StarScore(level, starType) <= Score(fromCurrentScore, level);
  if (Animation* player = anim.Get()) player->SetEnabled(filled);
  if (!filled) return;
  if (Image* icon = image.Get()) {
    icon->SetEnabled(true);
    icon->sprite = fullStar;
  }
}
