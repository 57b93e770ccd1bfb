// Fitting the background picture to the screen.
#include "session/FieldBackground.h"

#include "engine/app/Screen.h"
#include "engine/core/Scene.h"
#include "ui/UIAssistant.h"

FieldBackground::Picture FieldBackground::background;

namespace {
[[maybe_unused]] const bool cleared =
    Scene::AddResetHook([] { FieldBackground::background = FieldBackground::Picture(); });
}  // namespace

void FieldBackground::Awake() {
  image = GetComponent<Image>();
  UIAssistant::onScreenResize.Subscribe(this, &FieldBackground::LoadBackground);
}

void FieldBackground::LoadBackground() {
  Image* target = image.Get();
  if (background.sprite.empty() || !target) return;
  target->sprite = background.sprite;
  RectTransform* rect = target->rectTransform();
  if (!rect) return;
  float pictureAspect = background.height > 0 ? background.width / background.height : 1.f;
  float screenAspect =
      Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.f;
  // A wider picture keeps the screen's height and reaches past it left and right; a narrower one the other way.
  if (pictureAspect > screenAspect) {
    rect->SetOffsetMin({-overhang, 0});
    rect->SetOffsetMax({overhang, 0});
  } else {
    rect->SetOffsetMin({0, -overhang});
    rect->SetOffsetMax({0, overhang});
  }
}
