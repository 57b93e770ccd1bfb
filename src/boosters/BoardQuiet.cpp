// The boosters' wait for a board at rest.
#include "boosters/BoardQuiet.h"

#include "board/Utils.h"
#include "session/SessionAssistant.h"

Routine WaitForQuietBoard(float hold) {
  co_await Utils::WaitFor([] { return SessionAssistant::main && SessionAssistant::main->CanIWait(); }, hold);
}
