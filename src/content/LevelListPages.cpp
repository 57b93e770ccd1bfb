// The level list as content: the level map under the page "LevelList" and its header with the player's
// lives and stars.
#include "content/LevelListPages.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelPopups.h"
#include "content/MapLocations.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "content/StorePage.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/LiveSystemAssistant.h"
#include "ui/ButtonSound.h"
#include "ui/CPanel.h"
#include "ui/DinaLabel.h"
#include "ui/ServiceAssistant.h"
#include "ui/map/LevelMap.h"
#include "ui/LivesMask.h"
#include "ui/OrientationRect.h"

namespace {
using Box = OrientationRect::Box;

// Canvas units.
constexpr float infoTextLeft = 76;  // the icon's column in an info box
constexpr float infoIcon = 54;
constexpr Vector2 livesSize{206, 84};
constexpr Vector2 starsSize{172, 84};
constexpr float infoGap = 12;
constexpr float edge = 16;

const Color boxColour{0.10f, 0.08f, 0.20f, 0.78f};

// Box `index` of the header's row at the top left; the right end stays free for two round buttons
// (settings and store).
Box HeaderBox(int index) {
  const Vector2 size = index == 0 ? livesSize : starsSize;
  const float x = edge + size.x / 2 + (index == 0 ? 0 : livesSize.x + infoGap);
  return {{0, 1}, {0, 1}, {x, -edge - size.y / 2}, size};
}

GameObject* Placed(GameObject* parent, const std::string& name, Box portrait, Box landscape) {
  GameObject* go = PanelFill(parent, name);
  go->AddComponent<OrientationRect>(portrait, landscape);
  return go;
}

// A line of text in an info box, beside its icon, `y` above the box's middle.
Text* InfoLine(GameObject* parent, const std::string& name, float y, const std::string& text, float size,
               Color colour = Color::white(), const char* font = "Comfortaa") {
  GameObject* go = PanelFill(parent, name);
  RectTransform* rt = go->GetComponent<RectTransform>();
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->sizeDelta = {-infoTextLeft - 12, size * 1.4f};
  rt->anchoredPosition = {(infoTextLeft - 12) / 2, y};
  Text* label = AddLabel(go, text, size, colour, font);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

// A rounded box with an icon on its left and lines of text beside it.
GameObject* InfoBox(GameObject* header, const std::string& name, const char* icon, Box portrait, Box landscape) {
  GameObject* box = Placed(header, name, portrait, landscape);
  AddPicture(box, SpriteNames::panel, boxColour)->preserveAspect = false;
  AddPicture(PanelNode(box, "Icon", {0, 0.5f}, {infoTextLeft / 2, 0}, {infoIcon, infoIcon}), icon);
  return box;
}

// The lives left, on the heart, and when the next one comes (or that they are all there).
void BuildLives(GameObject* header) {
  GameObject* box = InfoBox(header, "Lives", SpriteNames::iconHeart, HeaderBox(0), HeaderBox(0));
  GameObject* count = PanelNode(box, "Count", {0, 0.5f}, {infoTextLeft / 2, 3}, {infoIcon, 40});
  AddLabel(count, "", 24);
  count->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"LivesCount"}, livesLabelRefresh);
  InfoLine(box, "Caption", 15, "Lives", 19, PanelColour::soft, "DejaVuSans");

  GameObject* refilling = PanelFill(box, "Refilling");
  refilling->AddComponent<LivesMask>(0, LiveSystemAssistant::lives_limit - 1);
  InfoLine(refilling, "Timer", -14, "", 22)
      ->gameObject()
      ->AddComponent<DinaLabel>("+1 in {0}", std::vector<std::string>{"NextLiveTimer"}, livesLabelRefresh);
  GameObject* full = PanelFill(box, "Full");
  full->AddComponent<LivesMask>(LiveSystemAssistant::lives_limit, INT_MAX);
  InfoLine(full, "Note", -14, "Full", 22);
}

Text* BuildStars(GameObject* header) {
  GameObject* box = InfoBox(header, "Stars", SpriteNames::star, HeaderBox(1), HeaderBox(1));
  InfoLine(box, "Caption", 15, "Stars", 19, PanelColour::soft, "DejaVuSans");
  return InfoLine(box, "Count", -14, "", 22, PanelColour::gold);
}

void BuildLevelList(CPanel* panel) {
  GameObject* list = PanelContent(panel);
  if (!list) return;
  // The map draws under the interface through its own camera; the panel holds only its header.
  LevelMap* map = BuildLevelMap(PanelFill(list, "Map"));
  GameObject* header = PanelFill(list, "Header");
  BuildLives(header);
  map->starsLabel = BuildStars(header);
  AddStoreButton(header);
}

CPanel* Find(const std::map<std::string, CPanel*>& panels, const std::string& name) {
  auto found = panels.find(name);
  return found == panels.end() ? nullptr : found->second;
}

// Three stars and why a rating matters, between the offer's title and its answers.
void BuildRatingOffer(CPanel* rateIt) {
  GameObject* box = rateIt ? PanelContent(rateIt) : nullptr;
  if (!box) return;
  for (int k = 0; k < 3; k++) {
    const float x = static_cast<float>(k - 1) * 84;
    AddPicture(PanelNode(box, "Star" + std::to_string(k + 1), {0.5f, 1}, {x, k == 1 ? -150.f : -160.f}, {76, 76}),
               SpriteNames::star);
  }
  AddLabel(PanelNode(box, "Why", {0.5f, 1}, {0, -232}, {400, 60}), "A rating helps other players\nfind Chipfall.", 21,
           PanelColour::soft, "DejaVuSans");
}

// The rating offer's and the update notice's buttons answer through the service assistant.
void BuildServicePrompts(CPanel* rateIt, CPanel* newVersion) {
  BuildRatingOffer(rateIt);
  auto* service = GameObject::Create("ServiceAssistant")->AddComponent<ServiceAssistant>();
  auto bind = [service](CPanel* panel, const char* name, void (ServiceAssistant::*answer)()) {
    GameObject* go = panel ? PanelChild(PanelContent(panel), name) : nullptr;
    Button* button = go ? go->GetComponent<Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([target = Ref<ServiceAssistant>(service), answer] {
      if (ServiceAssistant* s = target.Get()) (s->*answer)();
    });
  };
  bind(rateIt, "RateItButton", &ServiceAssistant::RateIt);
  bind(rateIt, "LaterButton", &ServiceAssistant::Later);
  bind(rateIt, "NoThanksButton", &ServiceAssistant::NoThanks);
  bind(newVersion, "DownloadUpdateButton", &ServiceAssistant::DownloadUpdate);
}
}  // namespace

void BuildLevelListPages(const std::map<std::string, CPanel*>& panels) {
  BuildLevelList(Find(panels, "LevelList"));
  BuildLevelSelectedPopup(Find(panels, "LevelSelectedPopup"));
  BuildNotEnoughLives(Find(panels, "NotEnoughLives"));
  BuildServicePrompts(Find(panels, "RateIt"), Find(panels, "NewVersion"));
}
