// Showing and popping a star of the score bar.
#include "ui/ScoreBarStar.h"

#include "engine/core/GameObject.h"
#include "session/SessionAssistant.h"
#include "ui/ScoreBar.h"

void ScoreBarStar::Awake() {
  anim = GetComponent<Animation>();
  image = GetComponent<Image>();
  if (Animation* player = anim.Get(); player && player->clip) state = player->clip->name;
  // Subscribed once in Awake, so the handler can also be called while the star is hidden.
  ScoreBar::onStarGet.Subscribe(this, &ScoreBarStar::OnStarGet);
}

void ScoreBarStar::OnEnable() {
  transform().localScale = Vector3::zero();
  const SessionAssistant* session = SessionAssistant::main;
  // Star types count from zero here: with 2 stars in the session, the types valued 0 and 1 are
  // filled.
  filled = session && session->stars > static_cast<int>(starType);
  Refresh();
}

void ScoreBarStar::Refresh() {
  if (Image* icon = image.Get()) icon->SetEnabled(filled);
  // Puts back a transform that an interrupted pop may have left part way.
  transform().localPosition = Vector3::zero();
  transform().localRotation = 0;
  transform().localScale = Vector3::one();
}

void ScoreBarStar::OnStarGet(StarType star) {
  // A hidden star can skip the event, because OnEnable reads the session's count when it is next
  // shown.
  if (star != starType || !gameObject()->activeInHierarchy()) return;
  filled = true;
  if (Image* icon = image.Get()) icon->SetEnabled(true);
  if (Animation* player = anim.Get()) {
    player->SetEnabled(true);
    player->Play(state);
  }
}
