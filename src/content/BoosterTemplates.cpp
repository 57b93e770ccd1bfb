// The start-up boosters' templates.
#include "content/BoosterTemplates.h"

#include "board/ContentAssistant.h"
#include "boosters/SUBoosterBombs.h"
#include "boosters/SUBoosterLadybird.h"
#include "boosters/SUBoosterRainbow.h"
#include "content/BoardLayers.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Hands the content registry one factory for the tool shade and one for each start-up booster.
// Registering builds nothing: a factory makes a new object each time it is called.
template <class Booster>
ContentFactory Template(const char* name) {
  // Captures the pointer, not the text, so the name must outlive the stored factory; the string
  // literals passed below do.
  return [name] {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Booster>();
    return go;
  };
}
}  // namespace

// Lies over a piece a tool cannot act on while the player chooses a cell.
GameObject* ToolShade() {
  GameObject* go = GameObject::Create("ToolShade");
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = SpriteNames::slot;
  renderer->size = {0.66f, 0.66f};
  // Near black at 0.6 alpha, so the piece underneath is dimmed but still shows.
  renderer->color = {0.04f, 0.03f, 0.1f, 0.6f};
  renderer->sortingOrder = BoardLayers::blocker + 5;
  return go;
}

void RegisterBoosterTemplates(ContentAssistant& content) {
  content.Register("ToolShade", &ToolShade, "Boosters");
  // The first name goes to the registry, the second names each created object; change both
  // together.
  content.Register("SUBoosterBombs", Template<SUBoosterBombs>("SUBoosterBombs"), "Boosters");
  content.Register("SUBoosterRainbow", Template<SUBoosterRainbow>("SUBoosterRainbow"), "Boosters");
  content.Register("SUBoosterLadybird", Template<SUBoosterLadybird>("SUBoosterLadybird"), "Boosters");
}
