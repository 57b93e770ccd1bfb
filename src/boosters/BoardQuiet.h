// The boosters' wait for a board at rest.
#pragma once

#include "engine/core/Routine.h"

// Until the session has let the board rest (CanIWait), without a break, for more than `hold` game seconds.
Routine WaitForQuietBoard(float hold);
