// The special pieces' templates and their authored values: power ids, clips, and which sprite each shows.
#include "content/PieceTemplates.h"

#include <memory>
#include <string>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "content/BoardLayers.h"
#include "content/HintLook.h"
#include "content/MixTemplates.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "pieces/ColorBomb.h"
#include "pieces/CrossBomb.h"
#include "pieces/Ladybird.h"
#include "pieces/RainbowHeart.h"
#include "pieces/SimpleBomb.h"

namespace {
// Authored values of the special-piece family.
constexpr float pieceSize = 0.66f;
// The kinds' power ids, the level editor's codes for them.
constexpr int simpleBombPower = 1;
constexpr int crossBombPower = 2;
constexpr int colorBombPower = 3;
constexpr int rainbowHeartPower = 4;
constexpr int ladybirdPower = 5;
// Clip lengths, seconds. The destroy routines wait for the bumps, the heart's and the ladybird's last clips.
constexpr float bumpLength = 0.3f;           // a bomb swells and pops
constexpr float colorBumpLength = 0.35f;     // the colour bomb swells and stays lit while its bolts fly
constexpr float heartPulseLength = 0.5f;     // looped while the heart waits for a still board
constexpr float heartDestroyLength = 0.3f;
constexpr float ladybirdBumpLength = 0.25f;  // the hop of take-off
constexpr float ladybirdCrushLength = 0.3f;
// The colour bomb's bolts: its colour, lit up.
constexpr float boltGlow = 0.35f;
// The ladybird's body turns with its heading.
constexpr const char* ladybirdBody = "Direction";

using Clip = std::shared_ptr<const AnimationClip>;

// The whole piece, its picture and anything on it.
void Scale(AnimationClip& clip, AnimationCurve curve) {
  clip.SetCurve("", AnimatedProperty::LocalScaleX, curve);
  clip.SetCurve("", AnimatedProperty::LocalScaleY, curve);
}

// Swells to `peak` and ends at `end` size; the picture at `picture` fades out when `end` is 0.
Clip Pop(const char* name, float length, float peak, float end, const std::string& picture = "") {
  auto c = std::make_shared<AnimationClip>(name, length);
  Scale(*c, AnimationCurve({{0, 1}, {length * 0.35f, peak}, {length, end}}, CurveInterpolation::Smooth));
  if (end == 0) c->SetCurve(picture, AnimatedProperty::ColorA, AnimationCurve::Linear(length * 0.35f, 1, length, 0));
  return c;
}

Clip HeartPulse() {
  auto c = std::make_shared<AnimationClip>("RainbowHeartCrush", heartPulseLength, WrapMode::Loop);
  Scale(*c, AnimationCurve({{0, 1}, {heartPulseLength / 2, 1.15f}, {heartPulseLength, 1}}, CurveInterpolation::Smooth));
  return c;
}

Clip LadybirdHop() {
  auto c = std::make_shared<AnimationClip>("LadybirdBump", ladybirdBumpLength);
  Scale(*c, AnimationCurve({{0, 1}, {ladybirdBumpLength / 2, 1.3f}, {ladybirdBumpLength, 1.1f}},
                           CurveInterpolation::Smooth));
  return c;
}

// Shared by every clone: built once.
const Clip& SimpleBump() { static const Clip c = Pop("SimpleBump", bumpLength, 1.35f, 0); return c; }
const Clip& CrossBump() { static const Clip c = Pop("CrossBump", bumpLength, 1.3f, 0); return c; }
const Clip& ColorBump() { static const Clip c = Pop("ColorBump", colorBumpLength, 1.3f, 1.15f); return c; }
const Clip& HeartCrush() { static const Clip c = HeartPulse(); return c; }
const Clip& HeartDestroy() { static const Clip c = Pop("RainbowHeartDestroy", heartDestroyLength, 1.4f, 0); return c; }
const Clip& LadybirdBump() { static const Clip c = LadybirdHop(); return c; }
const Clip& LadybirdCrush() {
  static const Clip c = Pop("LadybirdCrush", ladybirdCrushLength, 1.2f, 0, ladybirdBody);
  return c;
}

SpriteRenderer* AddSprite(GameObject* go, const std::string& sprite) {
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = {pieceSize, pieceSize};
  renderer->sortingOrder = BoardLayers::chip;
  return renderer;
}

// The parts every piece has, in the order their creation steps look for each other: the player and the
// Chip before the kind component. `sprite` empty: the picture sits on a child.
Animation* NewPiece(GameObject* go, const std::string& sprite, int id, int powerId) {
  if (!sprite.empty()) AddSprite(go, sprite);
  auto* anim = go->AddComponent<Animation>();
  anim->AddClip(HintClip());
  AddHintGlow(go);
  Chip* chip = go->AddComponent<Chip>();
  chip->id = id;
  chip->powerId = powerId;
  return anim;
}

std::string Colour(int id) { return Chip::chipTypes[static_cast<size_t>(id)]; }
const char* Sprite(const SpriteNames::ByColour& kind, int id) { return kind[static_cast<size_t>(id)]; }

GameObject* SimpleBombTemplate(int id) {
  GameObject* go = GameObject::Create("SimpleBomb" + Colour(id));
  Animation* anim = NewPiece(go, Sprite(SpriteNames::bomb, id), id, simpleBombPower);
  anim->AddClip(SimpleBump());
  go->AddComponent<SimpleBomb>();
  return go;
}

GameObject* CrossBombTemplate(int id) {
  GameObject* go = GameObject::Create("CrossBomb" + Colour(id));
  Animation* anim = NewPiece(go, Sprite(SpriteNames::crossBomb, id), id, crossBombPower);
  anim->AddClip(CrossBump());
  go->AddComponent<CrossBomb>();
  return go;
}

GameObject* ColorBombTemplate(int id) {
  GameObject* go = GameObject::Create("ColorBomb" + Colour(id));
  Animation* anim = NewPiece(go, Sprite(SpriteNames::colorBomb, id), id, colorBombPower);
  anim->AddClip(ColorBump());
  go->AddComponent<ColorBomb>()->color = Color::Lerp(Chip::colors[static_cast<size_t>(id)], Color::white(), boltGlow);
  return go;
}

GameObject* RainbowHeartTemplate() {
  GameObject* go = GameObject::Create("RainbowHeart");
  Animation* anim = NewPiece(go, SpriteNames::rainbowHeart, Chip::universalColor, rainbowHeartPower);
  anim->AddClip(HeartCrush());
  anim->AddClip(HeartDestroy());
  go->AddComponent<RainbowHeart>();
  return go;
}

GameObject* LadybirdTemplate(int id) {
  GameObject* go = GameObject::Create("Ladybird" + Colour(id));
  GameObject* body = GameObject::Create(ladybirdBody, &go->transform);
  AddSprite(body, Sprite(SpriteNames::ladybird, id));
  Animation* anim = NewPiece(go, "", id, ladybirdPower);
  anim->AddClip(LadybirdBump());
  anim->AddClip(LadybirdCrush());
  go->AddComponent<Ladybird>()->directionSprite = &body->transform;
  return go;
}
}  // namespace

void RegisterPieceTemplates(ContentAssistant& content) {
  for (int id = 0; id < static_cast<int>(Chip::chipTypes.size()); id++) {
    content.Register("SimpleBomb" + Colour(id), [id] { return SimpleBombTemplate(id); }, "Pieces");
    content.Register("CrossBomb" + Colour(id), [id] { return CrossBombTemplate(id); }, "Pieces");
    content.Register("ColorBomb" + Colour(id), [id] { return ColorBombTemplate(id); }, "Pieces");
    content.Register("Ladybird" + Colour(id), [id] { return LadybirdTemplate(id); }, "Pieces");
  }
  content.Register("RainbowHeart", &RainbowHeartTemplate, "Pieces");
  // A ladybird in flight is drawn over the board and the other pieces.
  SortingLayers::Add("Foreground");
  RegisterPieceEffects(content);
  RegisterMixTemplates(content);
}
