// The lightning bolt and the bursts the special pieces leave, with their authored looks in one table.
#include <array>
#include <memory>

#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "content/EffectLifetime.h"
#include "content/PieceTemplates.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "pieces/Lightning.h"
#include "ui/ScreenShake.h"

namespace {
// The bolt: a thin line that flickers in and fades away.
constexpr float boltWidth = 0.07f;
constexpr float boltStrikeLength = 0.08f;
constexpr float boltStrikeDim = 0.4f;
constexpr float boltFadeLength = 0.2f;

// The bursts. Bigger blasts throw more sparks; the bombs' blasts shake the screen a little, never enough
// to blur the board. The pieces tint a burst in their own colour; the rainbow heart keeps this one.
struct BurstLook {
  const char* name;
  int count;
  ParticleSystem::Range speed;
  ParticleSystem::Range lifetime;
  float shake;  // 0: none
  float shakeLength;
};
const std::array<BurstLook, 5> bursts = {{
    {"BombExplosion", 24, {2.0f, 4.0f}, {0.3f, 0.5f}, 0.04f, 0.2f},
    {"CrossBombExplosion", 30, {2.5f, 5.0f}, {0.3f, 0.5f}, 0.05f, 0.22f},
    {"ColorBombExplosion", 40, {1.5f, 4.5f}, {0.35f, 0.6f}, 0.03f, 0.18f},
    {"RainbowHeartBurst", 36, {1.5f, 3.5f}, {0.4f, 0.7f}, 0, 0},
    {"LadybirdStrike", 16, {1.5f, 3.0f}, {0.25f, 0.4f}, 0, 0},
}};
constexpr Color sparkColour{1.0f, 0.85f, 0.95f, 1};
constexpr float burstDuration = 0.1f;

using Clip = std::shared_ptr<const AnimationClip>;

const Clip& BoltStrike() {
  static const Clip clip = [] {
    auto c = std::make_shared<AnimationClip>("LightningStrike", boltStrikeLength);
    c->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, boltStrikeDim, boltStrikeLength, 1));
    return Clip(c);
  }();
  return clip;
}

const Clip& BoltFadeOut() {
  static const Clip clip = [] {
    auto c = std::make_shared<AnimationClip>("LightningFadeOut", boltFadeLength);
    c->SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, boltFadeLength, 0));
    return Clip(c);
  }();
  return clip;
}

GameObject* LightningTemplate() {
  GameObject* go = GameObject::Create("Lightning");
  auto* line = go->AddComponent<LineRenderer>();
  line->startWidth = line->endWidth = boltWidth;
  auto* anim = go->AddComponent<Animation>();
  anim->clip = BoltStrike();
  anim->AddClip(BoltFadeOut());
  auto* bolt = go->AddComponent<Lightning>();
  bolt->sortingOrder = BoardLayers::effect;
  return go;
}

GameObject* BurstTemplate(const BurstLook& look) {
  GameObject* go = GameObject::Create(look.name);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = burstDuration;
  ps->bursts = {{0, look.count}};
  ps->startLifetime = look.lifetime;
  ps->startSpeed = look.speed;
  ps->startSize = {0.06f, 0.16f};
  ps->startColor = sparkColour;
  ps->gravityModifier = 0.3f;
  ps->sizeOverLifetime = 0;
  ps->colorOverLifetime = Color::clear();
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->maxParticles = look.count;
  ps->sortingOrder = BoardLayers::effect;
  if (look.shake > 0) {
    auto* shake = go->AddComponent<ScreenShake>();
    shake->amplitude = look.shake;
    shake->duration = look.shakeLength;
  }
  ps->StartRoutine(RemoveWhenSpent(ps));
  return go;
}
}  // namespace

void RegisterPieceEffects(ContentAssistant& content) {
  content.Register("Lightning", &LightningTemplate, "Effects");
  for (const BurstLook& look : bursts) content.Register(look.name, [&look] { return BurstTemplate(look); }, "Effects");
}
