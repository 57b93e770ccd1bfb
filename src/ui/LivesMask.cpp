// Checking the lives against the mask's range.
#include "ui/LivesMask.h"

#include "progress/LiveSystemAssistant.h"

bool LivesMask::Shows() const {
  const int lives = LiveSystemAssistant::lives();
  return lives >= minLives && lives <= maxLives;
}

void LivesMask::OnEnable() {
  // Matches neither answer Shows can give (0 or 1), so the Refresh below sets the children's
  // visibility again on each enable.
  shown_ = -1;
  Refresh();
}

void LivesMask::Refresh() {
  const int shows = Shows() ? 1 : 0;
  if (shows == shown_) return;
  shown_ = shows;
  SetVisible(shows == 1);
}
