// The orientation test and its subscription to screen changes.
#include "ui/ScreenOrientationMask.h"

#include "engine/app/Screen.h"
#include "ui/UIAssistant.h"

void ScreenOrientationMask::Awake() {
  UIAssistant::onScreenResize.Subscribe(this, &ScreenOrientationMask::UpdateContent);
}

void ScreenOrientationMask::UpdateContent() {
  SetVisible(Screen::isLandscape() == (screenOrientation == ScreenOrientation::Landscape));
}
