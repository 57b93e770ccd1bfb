// The shaker's use.
#include "boosters/BoosterShake.h"

#include "boosters/BoardQuiet.h"
#include "boosters/BoosterItems.h"
#include "engine/core/Scene.h"
#include "session/SessionAssistant.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { BoosterShake::busy = false; });
}  // namespace

void BoosterShake::Awake() { OnMessage("BoosterActivate", &BoosterShake::BoosterActivate); }

void BoosterShake::BoosterActivate() {
  if (!busy) StartRoutine(CreatingBombs());
}

Routine BoosterShake::CreatingBombs() {
  busy = true;
  co_await WaitForQuietBoard(quietHold);
  SessionAssistant* session = SessionAssistant::main;
  // Spent as the shuffle starts: the shuffle belongs to the session and goes on even if this button is
  // hidden meanwhile. Without an item left there is no shuffle for free.
  if (session && BoosterItems::Spend("shaker")) {
    RoutineHandle shuffle = session->StartRoutine(session->Shuffle(true));
    co_await shuffle;
  }
  busy = false;
}
