// Panel objects, their clips and their controls, in the interface's look: a dark rounded box over a
// dimmed screen, warm main buttons and quieter ones for the way out.
#include "content/PagePanels.h"

#include <memory>
#include <utility>

#include "content/Pages.h"
#include "content/SpriteNames.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonSound.h"
#include "ui/CPanel.h"
#include "ui/FitToParent.h"

namespace {
// Canvas units a full-screen panel travels: from below the screen's lower edge.
constexpr float slideDistance = 1000;
// Only the entrance starts here; the exit in PopClips shrinks all the way to 0.
constexpr float popupStartScale = 0.6f;
constexpr float titleFromTop = 78;
constexpr float popupOverhang = 36;
// Two of these and the gap take 168 + 12 + 168 = 348 units, which leaves 56 on each side of a
// popup box 460 wide.
constexpr Vector2 pairedButtonSize{168, 80};
constexpr float pairedButtonGap = 12;

const Color dimColour{0.02f, 0.01f, 0.06f, 0.62f};

// Ease-out towards `to` when entering, ease-in away from `from` when leaving: quick to react,
// soft where the panel comes to rest.
AnimationCurve Enter(float from, float to, float length) {
  // Each key is time, value, slope in, slope out. The first slope is twice the average speed and
  // the last is zero; for a slide from -1000 to 0 it starts at 2000 / length.
  return AnimationCurve({{0, from, 0, 2 * (to - from) / length}, {length, to, 0, 0}}, CurveInterpolation::Smooth);
}
// The mirror of Enter: zero slope at the start, twice the average speed at the end.
AnimationCurve Leave(float from, float to, float length) {
  return AnimationCurve({{0, from, 0, 0}, {length, to, 2 * (to - from) / length, 0}}, CurveInterpolation::Smooth);
}

struct Clips {
  std::shared_ptr<const AnimationClip> show, hide;
};

// One pair of clips serves every sliding panel. The exit retraces the entrance, so the panel
// leaves through the lower edge it came from.
Clips SlideClips() {
  static const Clips clips = [] {
    AnimationClip in("SlideIn", panelShowSeconds), out("SlideOut", panelHideSeconds);
    in.SetCurve("", AnimatedProperty::LocalPositionY, Enter(-slideDistance, 0, panelShowSeconds));
    out.SetCurve("", AnimatedProperty::LocalPositionY, Leave(0, -slideDistance, panelHideSeconds));
    return Clips{std::make_shared<const AnimationClip>(in), std::make_shared<const AnimationClip>(out)};
  }();
  return clips;
}

// Also one shared pair. Both axes get identical curves, which keeps the box's proportions while it
// scales.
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

// Anchored to the container's bottom centre, which ButtonY and PairButtons both rely on for their
// heights. `index` 0 is the top of the column.
void AddButton(GameObject* container, const PanelButton& def, int index, int count) {
  GameObject* go = PanelNode(container, def.name, {0.5f, 0}, {0, ButtonY(index, count)}, buttonSize);
  const bool main = def.look == ButtonLook::Main;
  go->AddComponent<Image>(SpriteNames::button)->color = main ? PanelColour::mainButton : PanelColour::secondButton;
  auto* button = go->AddComponent<Button>();
  // An empty function is not added, since calling one would throw; the behaviour that owns the
  // action adds its own listener later.
  if (def.onClick) button->onClick.AddListener(def.onClick);
  go->AddComponent<ButtonSound>();
  // The sprite's lower lip is its shadow: the label sits on the face above it.
  GameObject* label = PanelFill(go, "Label");
  label->GetComponent<RectTransform>()->anchoredPosition = {0, 4};
  AddLabel(label, def.label, main ? 32 : 27);
}
}  // namespace

// With three buttons the centres are at 292, 188 and 84: the last sits 40 + 44 above the bottom
// edge and each earlier one is 104 higher.
float ButtonY(int index, int count) {
  return buttonMargin + buttonSize.y / 2 + buttonPitch * static_cast<float>(count - 1 - index);
}

// Changes buttons that already exist, so it has to run after CreatePanel. `row` counts up from the
// bottom, unlike the index in ButtonY: row 0 is centred at 80, row 1 at 184. The centres lie 90
// units either side of the middle.
void PairButtons(GameObject* container, const char* left, const char* right, int row) {
  const float offset = (pairedButtonSize.x + pairedButtonGap) / 2;
  const float y = buttonMargin + pairedButtonSize.y / 2 + buttonPitch * static_cast<float>(row);
  for (auto [name, x] : {std::pair{left, -offset}, std::pair{right, offset}}) {
    GameObject* go = PanelChild(container, name);
    RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    // A name that isn't found is skipped, and the other button still takes its half of the row.
    if (!rt) continue;
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = pairedButtonSize;
  }
}

GameObject* PanelChild(GameObject* parent, const char* name) {
  Transform* found = parent ? parent->transform.Find(name) : nullptr;
  return found ? found->gameObject() : nullptr;
}

// Does nothing when the child is missing or has no RectTransform.
void MoveChild(GameObject* parent, const char* name, Vector2 position) {
  GameObject* go = PanelChild(parent, name);
  if (RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr) rt->anchoredPosition = position;
}

// Both anchors share one point, so `sizeDelta` is the element's real size rather than a difference
// from its parent's. `parent` must not be null.
GameObject* PanelNode(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return go;
}

// Anchors at opposite corners with a zero `sizeDelta` make it follow the parent's size, so a
// button's label still fits after PairButtons resizes the button.
GameObject* PanelFill(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, &parent->transform);
  RectTransform* rt = RectTransform::Ensure(go);
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return go;
}

Image* AddPicture(GameObject* go, const std::string& sprite, Color colour) {
  auto* image = go->AddComponent<Image>(sprite);
  image->color = colour;
  image->raycastTarget = false;
  // A sprite whose shape differs from the rectangle is fitted inside it instead of being
  // stretched.
  image->preserveAspect = true;
  return image;
}

Text* AddLabel(GameObject* go, const std::string& text, float size, Color colour, const char* font) {
  auto* label = go->AddComponent<Text>(text);
  label->font = font;
  label->fontSize = size;
  label->color = colour;
  label->raycastTarget = false;
  return label;
}

// The object's name is part of the contract: the level popups look up "Title" in the box to make
// its text follow the level. The position is measured from the top edge, so a negative y moves it
// down.
Text* AddHeadline(GameObject* parent, const std::string& text, Vector2 position, float size) {
  return AddLabel(PanelNode(parent, "Title", {0.5f, 1}, position, {440, size * 1.8f}), text, size);
}

void AddClipPlayer(GameObject* go, std::shared_ptr<const AnimationClip> clip, bool playAutomatically) {
  auto* player = go->AddComponent<Animation>();
  player->clip = clip;
  player->AddClip(clip);
  player->playAutomatically = playAutomatically;
  player->useUnscaledTime = true;
}

// Returns null only for a null panel, which lets page builders stop early. The "Box" name must
// match the one CreatePanel gives the popup's box.
GameObject* PanelContent(CPanel* panel) {
  if (!panel) return nullptr;
  GameObject* go = panel->gameObject();
  Transform* box = go->transform.Find("Box");
  return box ? box->gameObject() : go;
}

// Builds from the outside in: the full-screen object, its background, the container for title and
// buttons, then the player and the panel. `content` is the full-screen object itself unless the
// look is Popup, when it becomes the box.
CPanel* CreatePanel(Transform* parent, const std::string& name, PanelLook look, const std::string& title,
                    const std::vector<PanelButton>& buttons) {
  GameObject* go = PanelFill(parent->gameObject(), name);
  GameObject* content = go;
  if (look == PanelLook::Screen) go->AddComponent<Image>(SpriteNames::backdrop);
  if (look == PanelLook::Popup) {
    go->AddComponent<Image>()->color = dimColour;  // also keeps taps off what lies behind
    content = PanelNode(go, "Box", {0.5f, 0.5f}, {0, 0}, popupSize);
    content->AddComponent<Image>(SpriteNames::popupBox);
    // Room above and below for what stands out of the box, such as the win page's stars.
    content->AddComponent<FitToParent>()->margin.y = popupOverhang;
  }
  // An empty title creates no "Title" object at all, so later lookups by that name find nothing.
  if (!title.empty()) AddHeadline(content, title, {0, -titleFromTop});
  const int count = static_cast<int>(buttons.size());
  for (int i = 0; i < count; ++i) AddButton(content, buttons[static_cast<size_t>(i)], i, count);

  // Leaves before any player is attached, so the panel's show and hide names keep their defaults.
  if (look == PanelLook::Bare) {
    go->SetActive(false);
    return go->AddComponent<CPanel>();
  }
  // Overlay and Screen both slide; only Popup scales.
  Clips clips = look == PanelLook::Popup ? PopClips() : SlideClips();
  auto* player = go->AddComponent<Animation>();  // before the panel, which takes it on creation
  player->AddClip(clips.show);
  player->AddClip(clips.hide);
  auto* panel = go->AddComponent<CPanel>();
  // The panel refers to its clips by name, so these must be the names of the two clips added to
  // the player above.
  panel->show = clips.show->name;
  panel->hide = clips.hide->name;
  go->SetActive(false);
  return panel;
}
