// The plain pieces' templates and their authored values: colour ids, sprites, clips and the crumble effect.
#include "content/ChipTemplates.h"

#include <array>
#include <memory>
#include <string>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "content/EffectLifetime.h"
#include "content/HintLook.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/SimpleChip.h"
#include "pieces/StoneChip.h"
#include "pieces/SugarChip.h"

namespace {
// Authored values of the plain-piece family.
constexpr float chipSize = 0.62f;
// Negative ids keep stones and sugar drops out of matching and out of the colour counts; -1 is left alone
// because the board's chip grid uses it for "no chip".
constexpr int stoneId = -2;
constexpr int sugarId = -3;
// By colour id; each colour has its own silhouette so the six read apart without colour.
constexpr std::array<const char*, 6> chipSprites = {"chip_red", "chip_green", "chip_blue",
                                                     "chip_yellow", "chip_purple", "chip_orange"};
constexpr float minimizingLength = 0.15f;  // the pop of a destroyed piece; routines wait for its end
// The stone's crumble: a short burst of grey grit.
constexpr Color gritColour{0.62f, 0.62f, 0.66f, 1};
constexpr int gritCount = 10;
constexpr float gritDuration = 0.3f;
const ParticleSystem::Range gritLifetime(0.3f, 0.5f);

std::shared_ptr<const AnimationClip> MinimizingClip() {
  static const auto clip = [] {
    auto c = std::make_shared<AnimationClip>("Minimizing", minimizingLength);
    for (AnimatedProperty p : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY, AnimatedProperty::ColorA})
      c->SetCurve("", p, AnimationCurve::Linear(0, 1, minimizingLength, 0));
    return std::shared_ptr<const AnimationClip>(c);
  }();
  return clip;
}


// The parts every piece shares, in the order their creation steps need: the kind component looks for the
// Chip, and the Chip and kind look for the sprite and the animation player.
Chip* NewPiece(GameObject* go, const char* sprite, int id) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = {chipSize, chipSize};
  renderer->sortingOrder = BoardLayers::chip;
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(MinimizingClip());
  Chip* chip = go->AddComponent<Chip>();
  chip->id = id;
  chip->powerId = 0;
  return chip;
}

GameObject* SimpleChipTemplate(int id, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  NewPiece(go, chipSprites[static_cast<size_t>(id)], id);
  go->GetComponent<Animation>()->AddClip(HintClip());
  AddHintGlow(go);
  go->AddComponent<SimpleChip>();
  return go;
}

GameObject* Stone() {
  GameObject* go = GameObject::Create("Stone");
  NewPiece(go, "stone", stoneId);
  go->AddComponent<StoneChip>();
  return go;
}

GameObject* Sugar() {
  GameObject* go = GameObject::Create("Sugar");
  // Effects pass over a drop until it reaches an exit.
  NewPiece(go, "sugar", sugarId)->destroyable = false;
  go->AddComponent<SugarChip>();
  return go;
}

GameObject* StoneCrush() {
  GameObject* go = GameObject::Create("StoneCrush");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = gritDuration;
  ps->bursts = {{0, gritCount}};
  ps->startLifetime = gritLifetime;
  ps->startSpeed = {1.5f, 3.0f};
  ps->startSize = {0.08f, 0.16f};
  ps->startColor = gritColour;
  ps->gravityModifier = 0.6f;
  ps->sizeOverLifetime = 0;
  ps->colorOverLifetime = Color::clear();
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->maxParticles = gritCount;
  ps->sortingOrder = BoardLayers::effect;
  // Owned by the effect's own system, so it ends with the object if something else removes it first.
  ps->StartRoutine(RemoveWhenSpent(ps));
  return go;
}
}  // namespace

void RegisterChipTemplates(ContentAssistant& content) {
  for (int id = 0; id < 6; id++) {
    std::string name = "SimpleChip" + Chip::chipTypes[static_cast<size_t>(id)];
    // The name is built once here, not with every chip a refill makes.
    content.Register(name, [id, name] { return SimpleChipTemplate(id, name); }, "Chips");
  }
  content.Register("Stone", &Stone, "Chips");
  content.Register("Sugar", &Sugar, "Chips");
  content.Register("StoneCrush", &StoneCrush, "Effects");
}
