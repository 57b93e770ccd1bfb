// Reading the session for the mask's rule.
#include "ui/SessionMask.h"

#include "session/SessionAssistant.h"

// False without a session or for a rule outside the two; the session is looked up on each call, so
// none is held between frames.
bool SessionMask::Shows() const {
  const SessionAssistant* session = SessionAssistant::main;
  if (!session) return false;
  switch (rule) {
    case Rule::Shuffling: return session->shuffling;
    case Rule::ScoreStillNeeded: return session->GoalDoneButScoreShort();
  }
  return false;
}

void SessionMask::OnEnable() {
  Forget();
  Refresh();
}

void SessionMask::Refresh() { ShowWhen(Shows()); }
