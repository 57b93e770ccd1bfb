// The start-up boosters' templates.
#include "content/BoosterTemplates.h"

#include "board/ContentAssistant.h"
#include "boosters/SUBoosterBombs.h"
#include "boosters/SUBoosterLadybird.h"
#include "boosters/SUBoosterRainbow.h"
#include "engine/core/GameObject.h"

namespace {
template <class Booster>
ContentFactory Template(const char* name) {
  return [name] {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Booster>();
    return go;
  };
}
}  // namespace

void RegisterBoosterTemplates(ContentAssistant& content) {
  content.Register("SUBoosterBombs", Template<SUBoosterBombs>("SUBoosterBombs"), "Boosters");
  content.Register("SUBoosterRainbow", Template<SUBoosterRainbow>("SUBoosterRainbow"), "Boosters");
  content.Register("SUBoosterLadybird", Template<SUBoosterLadybird>("SUBoosterLadybird"), "Boosters");
}
