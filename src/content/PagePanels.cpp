// Panel objects, their clips and their controls, in plain placeholder looks.
#include "content/PagePanels.h"

#include <memory>

#include "content/Pages.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CPanel.h"

namespace {
// Canvas units a full-screen panel travels: from below the screen's lower edge.
constexpr float slideDistance = 1000;
constexpr float popupStartScale = 0.6f;
constexpr Vector2 popupSize{460, 580};
constexpr Vector2 buttonSize{340, 96};
constexpr float buttonPitch = 112;

const Color screenColour{0.12f, 0.10f, 0.18f, 1};
const Color dimColour{0, 0, 0, 0.55f};
const Color boxColour{0.26f, 0.20f, 0.36f, 1};
const Color buttonColour{0.95f, 0.55f, 0.30f, 1};

// Ease-out towards `to` when entering, ease-in away from `from` when leaving: quick to react,
// soft where the panel comes to rest.
AnimationCurve Enter(float from, float to, float length) {
  return AnimationCurve({{0, from, 0, 2 * (to - from) / length}, {length, to, 0, 0}}, CurveInterpolation::Smooth);
}
AnimationCurve Leave(float from, float to, float length) {
  return AnimationCurve({{0, from, 0, 0}, {length, to, 2 * (to - from) / length, 0}}, CurveInterpolation::Smooth);
}

struct Clips {
  std::shared_ptr<const AnimationClip> show, hide;
};

Clips SlideClips() {
  static const Clips clips = [] {
    AnimationClip in("SlideIn", panelShowSeconds), out("SlideOut", panelHideSeconds);
    in.SetCurve("", AnimatedProperty::LocalPositionY, Enter(-slideDistance, 0, panelShowSeconds));
    out.SetCurve("", AnimatedProperty::LocalPositionY, Leave(0, -slideDistance, panelHideSeconds));
    return Clips{std::make_shared<const AnimationClip>(in), std::make_shared<const AnimationClip>(out)};
  }();
  return clips;
}

Clips PopClips() {
  static const Clips clips = [] {
    AnimationClip in("PopIn", panelShowSeconds), out("PopOut", panelHideSeconds);
    for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY}) {
      in.SetCurve("", axis, Enter(popupStartScale, 1, panelShowSeconds));
      out.SetCurve("", axis, Leave(1, 0, panelHideSeconds));
    }
    return Clips{std::make_shared<const AnimationClip>(in), std::make_shared<const AnimationClip>(out)};
  }();
  return clips;
}

RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 position, Vector2 size) {
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return rt;
}

void Stretch(GameObject* go) {
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
}

void AddTitle(GameObject* container, const std::string& title) {
  GameObject* go = GameObject::Create("Title", &container->transform);
  Place(go, {0.5f, 1}, {0, -80}, {420, 80});
  auto* text = go->AddComponent<Text>(title);
  text->font = "Comfortaa";
  text->fontSize = 40;
  text->raycastTarget = false;
}

void AddButton(GameObject* container, const PanelButton& def, int index) {
  GameObject* go = GameObject::Create(def.name, &container->transform);
  Place(go, {0.5f, 0.5f}, {0, 40 - buttonPitch * static_cast<float>(index)}, buttonSize);
  go->AddComponent<Image>()->color = buttonColour;
  auto* button = go->AddComponent<Button>();
  if (def.onClick) button->onClick.AddListener(def.onClick);
  GameObject* label = GameObject::Create("Label", &go->transform);
  Stretch(label);
  auto* text = label->AddComponent<Text>(def.label);
  text->font = "Comfortaa";
  text->fontSize = 30;
  text->raycastTarget = false;
}
}  // namespace

CPanel* CreatePanel(Transform* parent, const std::string& name, PanelLook look, const std::string& title,
                    const std::vector<PanelButton>& buttons) {
  GameObject* go = GameObject::Create(name, parent);
  Stretch(go);
  GameObject* content = go;
  if (look == PanelLook::Screen) go->AddComponent<Image>()->color = screenColour;
  if (look == PanelLook::Popup) {
    go->AddComponent<Image>()->color = dimColour;  // also keeps taps off what lies behind
    content = GameObject::Create("Box", &go->transform);
    Place(content, {0.5f, 0.5f}, {0, 0}, popupSize);
    content->AddComponent<Image>()->color = boxColour;
  }
  if (!title.empty()) AddTitle(content, title);
  for (size_t i = 0; i < buttons.size(); ++i) AddButton(content, buttons[i], static_cast<int>(i));

  if (look == PanelLook::Bare) {
    go->SetActive(false);
    return go->AddComponent<CPanel>();
  }
  Clips clips = look == PanelLook::Popup ? PopClips() : SlideClips();
  auto* player = go->AddComponent<Animation>();  // before the panel, which takes it on creation
  player->AddClip(clips.show);
  player->AddClip(clips.hide);
  auto* panel = go->AddComponent<CPanel>();
  panel->show = clips.show->name;
  panel->hide = clips.hide->name;
  go->SetActive(false);
  return panel;
}
