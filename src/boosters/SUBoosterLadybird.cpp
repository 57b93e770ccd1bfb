// One unit of the ladybird booster.
#include "boosters/SUBoosterLadybird.h"

#include <cmath>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "session/SessionAssistant.h"

Routine SUBoosterLadybird::HandOut() {
  if (!ContentAssistant::main) co_return;
  const int colour = Random::Range(0, static_cast<int>(Chip::chipTypes.size()));
  const float angle = Random::Range(0.f, 360.f) * 3.14159265f / 180.f;
  GameObject* go = ContentAssistant::main->GetItem("Ladybird" + Chip::chipTypes[static_cast<size_t>(colour)],
                                                   Vector3(startDistance * std::cos(angle), startDistance * std::sin(angle), 0));
  if (!go) co_return;
  // Beside the booster under the board's folder, so it goes with the board.
  go->transform.SetParent(transform().parent(), true);
  // Past its birth guard, so it goes off at once.
  if (SessionAssistant::main) SessionAssistant::main->eventCount++;
  if (Chip* chip = go->GetComponent<Chip>()) chip->DestroyChip();
}
