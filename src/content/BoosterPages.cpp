// The tool pages: their strips, clips and pictures.
#include "content/BoosterPages.h"

#include <memory>
#include <string_view>
#include <vector>

#include "boosters/BoosterCut.h"
#include "boosters/BoosterFinger.h"
#include "boosters/BoosterSwitch.h"
#include "content/BackKey.h"
#include "content/BoardLayers.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "ui/CPanel.h"
#include "ui/OrientationRect.h"
#include "ui/UIAssistant.h"

namespace {
using Box = OrientationRect::Box;
using Curve = AnimationCurve;
constexpr float pictureSize = 1.1f;  // scene units: a little over one cell
const Color stripColour{0.10f, 0.09f, 0.16f, 1};

// The picture's object stands at the cell (and turns, for the hand); its "Sprite" child is what the clip moves.
Animation* NewPicture(const char* name, const std::string& sprite, std::shared_ptr<const AnimationClip> clip) {
  GameObject* go = GameObject::Create(name);
  GameObject* body = GameObject::Create("Sprite", &go->transform);
  auto* renderer = body->AddComponent<SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->size = {pictureSize, pictureSize};
  renderer->sortingOrder = BoardLayers::effect + 5;
  auto* player = go->AddComponent<Animation>();
  player->clip = clip;
  player->AddClip(clip);
  player->playAutomatically = false;
  go->SetActive(false);
  return player;
}

void Curves(AnimationClip& c, AnimatedProperty p, Curve curve) { c.SetCurve("Sprite", p, std::move(curve)); }
void Scale(AnimationClip& c, const Curve& curve) {
  Curves(c, AnimatedProperty::LocalScaleX, curve);
  Curves(c, AnimatedProperty::LocalScaleY, curve);
}

// Pops in above the cell, dips into it, scoops (at the spoon's scoop delay) and lifts away fading.
std::shared_ptr<const AnimationClip> ScoopClip() {
  const float d = BoosterCut::scoopDelay;
  auto c = std::make_shared<AnimationClip>("Scoop", d + 0.35f);
  Scale(*c, Curve({{0, 0}, {0.15f, 1.1f}, {0.25f, 1}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::LocalPositionX, Curve({{0, 0.25f}, {d, 0.05f}, {d + 0.35f, -0.2f}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::LocalPositionY, Curve({{0, 0.5f}, {0.5f, 0.3f}, {d - 0.1f, 0.05f}, {d + 0.35f, 0.7f}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::LocalRotation, Curve({{0, 10}, {0.5f, 25}, {d, -35}, {d + 0.35f, -50}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::ColorA, Curve({{0, 1}, {d + 0.1f, 1}, {d + 0.35f, 0}}));
  return c;
}

// Comes down onto the chip and glows over it until the change, then fades. The icon points up, so the
// picture is turned over and its tip touches the chip from above.
std::shared_ptr<const AnimationClip> TouchClip() {
  const float d = BoosterFinger::touchDelay;
  auto c = std::make_shared<AnimationClip>("Touch", d + 0.3f);
  Curves(*c, AnimatedProperty::LocalRotation, Curve({{0, 180}, {d + 0.3f, 180}}));
  Curves(*c, AnimatedProperty::LocalPositionY, Curve({{0, 1.1f}, {0.4f, 0.45f}, {d, 0.4f}, {d + 0.3f, 0.7f}}, CurveInterpolation::Smooth));
  Scale(*c, Curve({{0, 0.6f}, {0.4f, 1}, {0.8f, 1.12f}, {1.2f, 1}, {1.6f, 1.12f}, {d, 1}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::ColorA, Curve({{0, 0}, {0.2f, 1}, {d, 1}, {d + 0.3f, 0}}));
  return c;
}

// The glove reaches out of the chip's cell towards the neighbour, drawn fingers up and turned by the hand.
std::shared_ptr<const AnimationClip> ReachClip() {
  const float d = BoosterSwitch::reachDelay;
  auto c = std::make_shared<AnimationClip>("Reach", d + 0.45f);
  Curves(*c, AnimatedProperty::LocalRotation, Curve({{0, 180}, {d + 0.45f, 180}}));
  Curves(*c, AnimatedProperty::LocalPositionY, Curve({{0, 0.4f}, {d, 0}, {d + 0.2f, -0.7f}, {d + 0.45f, -0.7f}}, CurveInterpolation::Smooth));
  Scale(*c, Curve({{0, 0.5f}, {0.2f, 1}, {d + 0.45f, 1}}, CurveInterpolation::Smooth));
  Curves(*c, AnimatedProperty::ColorA, Curve({{0, 0}, {0.15f, 1}, {d + 0.2f, 1}, {d + 0.45f, 0}}));
  return c;
}

// A dark strip with the tool's icon, what to do, and the one way back.
void BuildStrip(CPanel* panel, const std::string& sprite, const std::string& hint) {
  GameObject* page = panel->gameObject();
  GameObject* strip = PanelNode(page, "Strip", {0.5f, 0}, {0, 0}, {0, 0});
  strip->AddComponent<Image>(SpriteNames::panel)->color = stripColour;
  // Under the board in portrait, over the lower part of the side column in landscape.
  strip->AddComponent<OrientationRect>(Box{{0, 0}, {1, 0}, {0, 100}, {-24, 184}},
                                       Box{{0, 0}, {0, 0}, {166, 110}, {300, 204}});
  AddPicture(PanelNode(strip, "Icon", {0, 1}, {52, -48}, {68, 68}), sprite);
  GameObject* text = PanelNode(strip, "Hint", {0, 1}, {0, -48}, {0, 80});
  RectTransform* rt = text->GetComponent<RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {-110, 80};
  rt->anchoredPosition = {48, -48};
  AddLabel(text, hint, 21, Color::white(), "DejaVuSans");
  GameObject* cancel = PanelChild(page, "CancelButton");
  if (!cancel) return;
  cancel->transform.SetParent(&strip->transform, false);
  RectTransform* button = cancel->GetComponent<RectTransform>();
  button->anchorMin = button->anchorMax = {0.5f, 0};
  button->anchoredPosition = {0, 52};
  button->sizeDelta = {220, 72};
}

template <class Tool>
Tool* AddTool(CPanel* panel, const char* page) {
  auto* tool = panel->gameObject()->AddComponent<Tool>();
  tool->page = page;
  return tool;
}
}  // namespace

void BuildBoosterPages(Transform* root, UIAssistant& assistant, CPanel* field, CPanel* clock, CPanel* overlay) {
  if (!root) return;
  auto back = [] {
    if (UIAssistant::main) UIAssistant::main->ShowPage("Field");
  };
  struct Def {
    const char* page;
    const char* item;
    const char* hint;
  };
  const Def defs[] = {
      {BoosterPages::spoon, "spoon", "Tap a cell to scoop out what is in it."},
      {BoosterPages::finger, "finger", "Tap a sweet to turn it into a special piece."},
      {BoosterPages::hand, "hand", "Swipe a sweet onto its neighbour: they swap, free of a move."},
  };
  for (const Def& def : defs) {
    const std::string sprite(SpriteNames::ItemIcon(def.item));
    CPanel* panel = CreatePanel(root, def.page, PanelLook::Overlay, "",
                                {{"CancelButton", "Cancel", back, ButtonLook::Second}});
    // The back key leaves the tool too; bound before the strip takes Cancel out of the panel's top level.
    AddBackKey(PanelChild(panel->gameObject(), "CancelButton"));
    BuildStrip(panel, sprite, def.hint);
    if (std::string_view(def.page) == BoosterPages::spoon)
      AddTool<BoosterCut>(panel, def.page)->spoon = NewPicture("SpoonPicture", sprite, ScoopClip());
    else if (std::string_view(def.page) == BoosterPages::finger)
      AddTool<BoosterFinger>(panel, def.page)->finger = NewPicture("FingerPicture", sprite, TouchClip());
    else
      AddTool<BoosterSwitch>(panel, def.page)->hand = NewPicture("HandPicture", sprite, ReachClip());

    UIAssistant::Page page;
    page.name = def.page;
    for (CPanel* shown : {field, panel, clock})
      if (shown) page.panels.emplace_back(shown);
    if (overlay) page.ignoring_panels.emplace_back(overlay);
    assistant.pages.push_back(std::move(page));
  }
}
