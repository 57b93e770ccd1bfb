// Placing a notch along its bar.
#include "ui/ScoreBarNotch.h"

#include "board/LevelProfile.h"
#include "engine/core/GameObject.h"

void ScoreBarNotch::OnEnable() {
  const LevelProfile* level = LevelProfile::main.get();
  RectTransform* own = rect.Get();
  Transform* parent = transform().parent();
  if (!level || !own || !parent || level->thirdStarScore <= 0) return;
  // The parent's width as laid out now: the bar may stretch with the screen.
  Rect bar;
  Affine2 toScreen;
  RectTransform::Resolve(parent->gameObject(), bar, toScreen);
  float share = static_cast<float>(StarScore(*level, star)) / static_cast<float>(level->thirdStarScore);
  own->anchoredPosition.x = share * bar.width - own->rect().width / 2;
}
