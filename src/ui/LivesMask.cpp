// Checking the lives against the mask's range.
#include "ui/LivesMask.h"

#include "progress/LiveSystemAssistant.h"

bool LivesMask::Shows() const {
  const int lives = LiveSystemAssistant::lives();
  return lives >= minLives && lives <= maxLives;
}

void LivesMask::OnEnable() {
  Forget();
  Refresh();
}

void LivesMask::Refresh() { ShowWhen(Shows()); }
