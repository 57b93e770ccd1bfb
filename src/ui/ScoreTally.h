// The score of the level just played, counted up from 0 when the page opens, with the stars it earns
// popping in one after another as the count passes each star's score.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class ScoreTally : public Component {
 public:
  Ref<Text> label;  // the count; the text on the same object unless set
  // The earned look of the first, second and third star: hidden until earned, then shown with the
  // default clip of their animation player (if any) played from its start.
  std::array<Ref<GameObject>, 3> stars;
  float delay = 0.3f;          // real seconds before counting starts, while the page comes in
  float countSeconds = 1.2f;   // real seconds from 0 to the score
  float starInterval = 0.35f;  // real seconds at least between two stars, so each is seen

  int shownScore() const { return shown_; }
  int starsShown() const { return starsShown_; }
  // The score's stars on the current level, 0 without one.
  static int StarsEarned();

  void Awake() override;
  void OnEnable() override;
  // In real time: the page may stand over a stopped game clock.
  void Update() override;

 private:
  void ShowCount(int value);
  void PopStar();

  float elapsed_ = 0;
  float sinceStar_ = 0;
  int shown_ = 0;
  int starsShown_ = 0;
};
