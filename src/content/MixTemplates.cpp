// The six combination effect templates: a chip that never matches, its combination component, its picture
// and its clip, with the authored lengths of those clips.
#include "content/MixTemplates.h"

#include <memory>
#include <string>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/ColorMixEffect.h"
#include "pieces/CrossCrossMixEffect.h"
#include "pieces/SimpleCrossMixEffect.h"
#include "pieces/SimpleSimpleMixEffect.h"

namespace {
constexpr float effectSize = 0.8f;  // a little over a piece: the two pieces merged
// Clip lengths, seconds. The blasts wait for theirs before the effect removes itself; each ends small,
// since the effect disappears right after.
constexpr float blastLength = 0.6f;       // bomb + bomb, as long as its push
constexpr float crossBlastLength = 0.7f;  // bomb + cross bomb, over the first part of its wave
constexpr float crossCrossLength = 0.4f;
constexpr float glowLength = 0.5f;        // the colour combinations, looped until they are removed
constexpr int noColour = -1;  // matches nothing

using Clip = std::shared_ptr<const AnimationClip>;

Clip Swell(const char* name, float length, float peak, WrapMode mode = WrapMode::Once) {
  auto c = std::make_shared<AnimationClip>(name, length, mode);
  const float end = mode == WrapMode::Loop ? 1.f : 0.f;
  AnimationCurve curve({{0, 1}, {length * 0.4f, peak}, {length, end}}, CurveInterpolation::Smooth);
  c->SetCurve("", AnimatedProperty::LocalScaleX, curve);
  c->SetCurve("", AnimatedProperty::LocalScaleY, curve);
  return c;
}

// Shared by every clone: built once.
const Clip& Blast() { static const Clip c = Swell("SimpleSimpleBlast", blastLength, 2.2f); return c; }
const Clip& CrossBlast() { static const Clip c = Swell("SimpleCrossBlast", crossBlastLength, 1.8f); return c; }
const Clip& CrossCrossBump() { static const Clip c = Swell("CrossCrossBump", crossCrossLength, 1.6f); return c; }
const Clip& Glow() { static const Clip c = Swell("ColorMixGlow", glowLength, 1.2f, WrapMode::Loop); return c; }

// The parts in the order their creation steps look for each other: picture, player, Chip, then the effect.
// The clip is the player's default: played when the effect goes off, or at once when `autoplay`.
Animation* NewEffect(GameObject* go, const char* sprite, const Clip& clip, bool autoplay) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = {effectSize, effectSize};
  renderer->sortingOrder = BoardLayers::effect;
  auto* anim = go->AddComponent<Animation>();
  anim->clip = clip;
  anim->playAutomatically = autoplay;
  Chip* chip = go->AddComponent<Chip>();
  chip->id = noColour;
  chip->chipType = go->name();
  return anim;
}

GameObject* SimpleSimpleTemplate() {
  GameObject* go = GameObject::Create("SimpleSimpleMixEffect");
  NewEffect(go, SpriteNames::bomb[0], Blast(), false);
  go->AddComponent<SimpleSimpleMixEffect>();
  return go;
}

GameObject* SimpleCrossTemplate() {
  GameObject* go = GameObject::Create("SimpleCrossMixEffect");
  NewEffect(go, SpriteNames::crossBomb[0], CrossBlast(), false);
  go->AddComponent<SimpleCrossMixEffect>();
  return go;
}

GameObject* CrossCrossTemplate() {
  GameObject* go = GameObject::Create("CrossCrossMixEffect");
  NewEffect(go, SpriteNames::crossBomb[2], CrossCrossBump(), false);
  go->AddComponent<CrossCrossMixEffect>();
  return go;
}

// The colour bomb's partner names the power-up spread; two colour bombs spread colour bombs.
struct ColourMix {
  const char* name;
  const char* targetBomb;
};
constexpr ColourMix colourMixes[] = {
    {"ColorColorMixEffect", "ColorBomb"},
    {"CrossColorMixEffect", "CrossBomb"},
    {"SimpleColorMixEffect", "SimpleBomb"},
};

GameObject* ColourTemplate(const ColourMix& mix) {
  GameObject* go = GameObject::Create(mix.name);
  NewEffect(go, SpriteNames::rainbowHeart, Glow(), true);
  go->AddComponent<ColorMixEffect>()->targetBomb = mix.targetBomb;
  return go;
}
}  // namespace

void RegisterMixTemplates(ContentAssistant& content) {
  content.Register("SimpleSimpleMixEffect", &SimpleSimpleTemplate, "Pieces");
  content.Register("SimpleCrossMixEffect", &SimpleCrossTemplate, "Pieces");
  content.Register("CrossCrossMixEffect", &CrossCrossTemplate, "Pieces");
  for (const ColourMix& mix : colourMixes) content.Register(mix.name, [&mix] { return ColourTemplate(mix); }, "Pieces");
}
