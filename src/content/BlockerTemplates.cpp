// The blocker and jelly templates and their authored values: sprites per level, clips and their lengths,
// and the break effects.
#include "content/BlockerTemplates.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "content/EffectLifetime.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/Block.h"
#include "pieces/Branch.h"
#include "pieces/Jelly.h"
#include "pieces/Weed.h"

namespace {
// Authored values of the blocker and jelly family.
constexpr float coverSize = 0.66f;  // a blocker or jelly covers the tile
constexpr float twigSize = 0.7f;
const std::vector<std::string> blockSprites = {"block_1", "block_2", "block_3"};  // a crate with 1, 2, 3 bands
const std::vector<std::string> jellySprites = {"jelly_1", "jelly_2"};  // the second layer is darker
constexpr Color jellyTint{1.0f, 0.55f, 0.75f, 0.6f};  // translucent pink, the chip shows through
constexpr Color shineTint{1, 1, 1, 0.35f};
// Clip lengths. Routines wait on the break clips, so a blocker holds its place (weed, jelly) or stays in
// the scene (block) for exactly this long.
constexpr float blockCrushLength = 0.25f;    // a band snaps: the crate jolts
constexpr float blockDestroyLength = 0.3f;   // the crate bursts; its slot is open from the first frame of it
constexpr float weedGrowLength = 0.35f;      // new weed unfurls
constexpr float weedSwayLength = 2.4f;       // one slow sway, looped
constexpr float weedDestroyLength = 0.35f;   // the vine withers; the slot stays closed meanwhile
constexpr float jellyCrushLength = 0.25f;    // a layer splats
constexpr float jellyDestroyLength = 0.3f;   // the last layer swells and fades
constexpr float jellyWobbleLength = 1.6f;    // the idle wobble, looped; each jelly runs it at its own pace

using Clip = std::shared_ptr<const AnimationClip>;

// A bump that ends where it started: value keys at even steps over `length`.
AnimationCurve Bump(float length, std::initializer_list<float> values) {
  AnimationCurve curve;
  curve.interpolation = CurveInterpolation::Smooth;
  float step = length / static_cast<float>(values.size() - 1);
  float t = 0;
  for (float v : values) {
    curve.AddKey({t, v});
    t += step;
  }
  curve.SmoothTangents();
  return curve;
}

Clip MakeClip(const char* name, float length, WrapMode mode, const std::function<void(AnimationClip&)>& fill) {
  auto clip = std::make_shared<AnimationClip>(name, length, mode);
  fill(*clip);
  return clip;
}

// A jolt: squashed one way, then the other, back to rest.
void Squash(AnimationClip& c, float length, float amount) {
  c.SetCurve("", AnimatedProperty::LocalScaleX, Bump(length, {1, 1 + amount, 1 - amount / 2, 1}));
  c.SetCurve("", AnimatedProperty::LocalScaleY, Bump(length, {1, 1 - amount, 1 + amount / 2, 1}));
}

const Clip& BlockCrushClip() {
  static const Clip clip = MakeClip("BlockCrush", blockCrushLength, WrapMode::Once, [](AnimationClip& c) {
    Squash(c, blockCrushLength, 0.12f);
    c.SetCurve("", AnimatedProperty::LocalRotation, Bump(blockCrushLength, {0, -6, 4, 0}));
  });
  return clip;
}

const Clip& BlockDestroyClip() {
  static const Clip clip = MakeClip("BlockDestroy", blockDestroyLength, WrapMode::Once, [](AnimationClip& c) {
    AnimationCurve burst({{0, 1}, {blockDestroyLength * 0.3f, 1.2f}, {blockDestroyLength, 0}});
    c.SetCurve("", AnimatedProperty::LocalScaleX, burst);
    c.SetCurve("", AnimatedProperty::LocalScaleY, burst);
    c.SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, blockDestroyLength, 0));
  });
  return clip;
}

const Clip& WeedGrowClip() {
  static const Clip clip = MakeClip("WeedGrow", weedGrowLength, WrapMode::Once, [](AnimationClip& c) {
    AnimationCurve unfurl({{0, 0.2f}, {weedGrowLength * 0.7f, 1.08f}, {weedGrowLength, 1}});
    c.SetCurve("", AnimatedProperty::LocalScaleX, unfurl);
    c.SetCurve("", AnimatedProperty::LocalScaleY, unfurl);
  });
  return clip;
}

const Clip& WeedSwayClip() {
  static const Clip clip = MakeClip("WeedSway", weedSwayLength, WrapMode::Loop, [](AnimationClip& c) {
    c.SetCurve("", AnimatedProperty::LocalRotation, Bump(weedSwayLength, {0, -5, 0, 5, 0}));
    c.SetCurve("", AnimatedProperty::LocalScaleY, Bump(weedSwayLength, {1, 1.04f, 1, 1.04f, 1}));
  });
  return clip;
}

// Named as the weed's routine expects it.
const Clip& WeedDestroyClip() {
  static const Clip clip = MakeClip("JellyDestroy", weedDestroyLength, WrapMode::Once, [](AnimationClip& c) {
    AnimationCurve wither = AnimationCurve::EaseInOut(0, 1, weedDestroyLength, 0);
    c.SetCurve("", AnimatedProperty::LocalScaleX, wither);
    c.SetCurve("", AnimatedProperty::LocalScaleY, wither);
    c.SetCurve("Vine", AnimatedProperty::ColorA, AnimationCurve::Linear(0, 1, weedDestroyLength, 0));
  });
  return clip;
}

const Clip& JellyCrushClip() {
  static const Clip clip = MakeClip("JellyCrush", jellyCrushLength, WrapMode::Once,
                                    [](AnimationClip& c) { Squash(c, jellyCrushLength, 0.12f); });
  return clip;
}

// Named as the jelly's routine expects it.
const Clip& JellyDestroyClip() {
  static const Clip clip = MakeClip("BlockDestroy", jellyDestroyLength, WrapMode::Once, [](AnimationClip& c) {
    AnimationCurve swell = AnimationCurve::Linear(0, 1, jellyDestroyLength, 1.25f);
    c.SetCurve("", AnimatedProperty::LocalScaleX, swell);
    c.SetCurve("", AnimatedProperty::LocalScaleY, swell);
    c.SetCurve("", AnimatedProperty::ColorA, AnimationCurve::Linear(0, jellyTint.a, jellyDestroyLength, 0));
    c.SetCurve("Wobble", AnimatedProperty::ColorA, AnimationCurve::Linear(0, shineTint.a, jellyDestroyLength, 0));
  });
  return clip;
}

const Clip& JellyWobbleClip() {
  static const Clip clip = MakeClip("JellyWobble", jellyWobbleLength, WrapMode::Loop, [](AnimationClip& c) {
    c.SetCurve("", AnimatedProperty::LocalScaleX, Bump(jellyWobbleLength, {1, 1.05f, 1}));
    c.SetCurve("", AnimatedProperty::LocalScaleY, Bump(jellyWobbleLength, {1, 0.95f, 1}));
  });
  return clip;
}

SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite, float size, int order,
                          Color tint = Color::white()) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = {size, size};
  renderer->sortingOrder = order;
  renderer->color = tint;
  return renderer;
}

Animation* AddPlayer(GameObject* go, std::initializer_list<Clip> clips) {
  auto* anim = go->AddComponent<Animation>();
  for (const Clip& clip : clips) anim->AddClip(clip);
  return anim;
}

GameObject* BlockTemplate() {
  GameObject* go = GameObject::Create("Block");
  AddSprite(go, blockSprites.back(), coverSize, BoardLayers::blocker);
  AddPlayer(go, {BlockCrushClip(), BlockDestroyClip()});
  auto* block = go->AddComponent<Block>();
  block->sprites = blockSprites;
  block->crush_effect = "BlockSplinters";
  return go;
}

GameObject* WeedTemplate() {
  GameObject* go = GameObject::Create("Weed");
  Animation* anim = AddPlayer(go, {WeedDestroyClip()});
  anim->clip = WeedGrowClip();
  GameObject* vine = GameObject::Create("Vine", &go->transform);
  AddSprite(vine, "weed", coverSize, BoardLayers::blocker);
  AddPlayer(vine, {})->clip = WeedSwayClip();
  go->AddComponent<Weed>()->crush_effect = "WeedLeaves";
  return go;
}

GameObject* BranchTemplate() {
  GameObject* go = GameObject::Create("Branch");
  AddSprite(go, "branch", twigSize, BoardLayers::blocker);
  go->AddComponent<Branch>();
  return go;
}

GameObject* JellyTemplate(int layers) {
  GameObject* go = GameObject::Create(layers == 1 ? "SingleLayerJelly" : "Jelly");
  AddSprite(go, jellySprites[static_cast<size_t>(layers - 1)], coverSize, BoardLayers::jelly, jellyTint);
  AddPlayer(go, {JellyCrushClip(), JellyDestroyClip()});
  GameObject* shine = GameObject::Create("Wobble", &go->transform);
  AddSprite(shine, "jelly_shine", coverSize, BoardLayers::jelly, shineTint);
  // Started by its jelly, at a pace and phase of its own.
  Animation* wobble = AddPlayer(shine, {});
  wobble->clip = JellyWobbleClip();
  wobble->playAutomatically = false;
  auto* jelly = go->AddComponent<Jelly>();
  jelly->level = layers;
  jelly->sprites = jellySprites;
  jelly->crush_effect = "JellySplash";
  return go;
}

// The break effects: a short burst of bits in the piece's colour that removes itself once spent.
struct BurstLook {
  const char* name;
  Color colour;
  int count;
  ParticleSystem::Range speed;
  ParticleSystem::Range size;
  float gravity;
};
const BurstLook bursts[] = {
    {"BlockSplinters", {0.7f, 0.5f, 0.3f, 1}, 12, {1.5f, 3.2f}, {0.08f, 0.16f}, 0.8f},
    {"BranchCrush", {0.55f, 0.4f, 0.25f, 1}, 8, {1.0f, 2.4f}, {0.06f, 0.12f}, 0.6f},
    {"WeedLeaves", {0.35f, 0.75f, 0.3f, 1}, 10, {0.8f, 2.0f}, {0.08f, 0.14f}, 0.3f},
    {"JellySplash", {1.0f, 0.55f, 0.75f, 0.8f}, 10, {1.0f, 2.6f}, {0.06f, 0.14f}, 0.5f},
};
constexpr float burstDuration = 0.3f;
const ParticleSystem::Range burstLifetime(0.3f, 0.5f);

GameObject* BurstTemplate(const BurstLook& look) {
  GameObject* go = GameObject::Create(look.name);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->duration = burstDuration;
  ps->bursts = {{0, look.count}};
  ps->startLifetime = burstLifetime;
  ps->startSpeed = look.speed;
  ps->startSize = look.size;
  ps->startColor = look.colour;
  ps->gravityModifier = look.gravity;
  ps->sizeOverLifetime = 0;
  ps->colorOverLifetime = Color::clear();
  ps->simulationSpace = ParticleSystem::SimulationSpace::World;
  ps->maxParticles = look.count;
  ps->sortingOrder = BoardLayers::effect;
  // Owned by the effect's own system, so it ends with the object if something else removes it first.
  ps->StartRoutine(RemoveWhenSpent(ps));
  return go;
}
}  // namespace

void RegisterBlockerTemplates(ContentAssistant& content) {
  content.Register("Block", &BlockTemplate, "Blockers");
  content.Register("Weed", &WeedTemplate, "Blockers");
  content.Register("Branch", &BranchTemplate, "Blockers");
  content.Register("SingleLayerJelly", [] { return JellyTemplate(1); }, "Jelly");
  content.Register("Jelly", [] { return JellyTemplate(2); }, "Jelly");
  for (const BurstLook& look : bursts) content.Register(look.name, [&look] { return BurstTemplate(look); }, "Effects");
}
