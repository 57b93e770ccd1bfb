// The "Store" page: a sheet with the selected item (its icon, name and line) and its packs, with tabs to
// browse every item, fitted between the title and Close; item and shop stand one above the other in
// portrait and side by side in landscape. Also the header's store button and the item badge.
#include "content/StorePage.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "boosters/BoosterButton.h"
#include "boosters/SelectedBoosterIcon.h"
#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/ItemCounter.h"
#include "progress/QuorleStoreAssistant.h"
#include "progress/QuorleStorePurchaser.h"
#include "progress/SeedReward.h"
#include "progress/StoreShelf.h"
#include "progress/UserProfile.h"
#include "ui/ButtonSound.h"
#include "ui/CPanel.h"
#include "ui/DinaLabel.h"
#include "ui/FitToParent.h"
#include "ui/ItemMask.h"
#include "ui/OrientationRect.h"
#include "ui/UIAssistant.h"

namespace {
using Box = OrientationRect::Box;
using Pack = StoreShelf::Pack;

// Canvas units of the sheet and its two groups.
constexpr Vector2 sheetPortrait{500, 700};
constexpr Vector2 sheetLandscape{980, 430};
constexpr Vector2 itemGroup{420, 300};
constexpr Vector2 shopGroup{500, 400};
constexpr float titleBand = 120;   // above the sheet, for the page's title
constexpr float closeBand = 150;   // below it, for Close
constexpr Vector2 packSize{156, 164};
constexpr float packGap = 16;
constexpr float tabSide = 84;
constexpr float tabGap = 14;
constexpr int tabsPerRow = 5;

const Color boxColour{0.10f, 0.08f, 0.20f, 0.78f};

// Every item on sale, in the order of the tabs, with its packs: one, a few, many. The single pack of
// every item costs at most the 300 seeds a new player receives; the larger ones save a little.
const std::vector<std::pair<std::string_view, std::vector<Pack>>>& PackTable() {
  static const std::vector<std::pair<std::string_view, std::vector<Pack>>> table = {
      {ItemId::spoon, {{1, 100}, {3, 270}, {6, 500}}},     {ItemId::finger, {{1, 150}, {3, 400}, {6, 750}}},
      {ItemId::hand, {{1, 120}, {3, 330}, {6, 600}}},      {ItemId::shaker, {{1, 80}, {3, 220}, {6, 400}}},
      {ItemId::bombs, {{1, 150}, {3, 400}, {6, 750}}},     {ItemId::rainbow, {{1, 150}, {3, 400}, {6, 750}}},
      {ItemId::ladybird, {{1, 120}, {3, 330}, {6, 600}}},  {ItemId::move, {{1, 100}, {3, 270}, {6, 500}}},
      {ItemId::time, {{1, 100}, {3, 270}, {6, 500}}},
  };
  return table;
}

GameObject* Placed(GameObject* parent, const std::string& name, Box portrait, Box landscape) {
  GameObject* go = PanelFill(parent, name);
  go->AddComponent<OrientationRect>(portrait, landscape);
  return go;
}

Text* Line(GameObject* parent, const std::string& name, float fromTop, Vector2 size, const std::string& text,
           float fontSize, Color colour = Color::white(), const char* font = "Comfortaa") {
  return AddLabel(PanelNode(parent, name, {0.5f, 1}, {0, -fromTop}, size), text, fontSize, colour, font);
}

// A picture with the seed icon on its left and a number beside it.
Text* SeedAmount(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size, float fontSize) {
  GameObject* row = PanelNode(parent, name, anchor, at, size);
  AddPicture(PanelNode(row, "Seed", {0, 0.5f}, {size.y / 2, 0}, {size.y * 0.8f, size.y * 0.8f}), SpriteNames::iconSeed);
  GameObject* number = PanelFill(row, "Amount");
  RectTransform* rt = number->GetComponent<RectTransform>();
  rt->sizeDelta = {-size.y, 0};
  rt->anchoredPosition = {size.y / 2, 0};
  Text* label = AddLabel(number, "", fontSize);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

// The selected item: its picture, name and what it does.
void BuildItem(GameObject* sheet, StoreShelf* shelf) {
  GameObject* group = Placed(sheet, "Item", {{0.5f, 1}, {0.5f, 1}, {0, -itemGroup.y / 2}, itemGroup},
                             {{0, 0.5f}, {0, 0.5f}, {itemGroup.x / 2, 0}, itemGroup});
  GameObject* icon = PanelNode(group, "Icon", {0.5f, 1}, {0, -80}, {140, 140});
  AddPicture(icon, SpriteNames::itemSpoon);
  auto* selected = icon->AddComponent<SelectedBoosterIcon>();
  for (const auto& [id, packs] : PackTable()) {
    if (const QuorleStoreAssistant::ItemInfo* item = QuorleStoreAssistant::main->GetItemByID(id)) {
      selected->names.push_back(item->name);
      selected->icons.emplace_back(SpriteNames::ItemIcon(id));
    }
  }
  shelf->icon = selected;
  Text* name = Line(group, "Name", 190, {itemGroup.x, 48}, "", 34, PanelColour::gold);
  shelf->labels.emplace_back(name->gameObject()->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"BoosterSelectedName"}));
  Text* line = Line(group, "Description", 250, {itemGroup.x, 64}, "", 21, PanelColour::soft, "DejaVuSans");
  shelf->labels.emplace_back(
      line->gameObject()->AddComponent<DinaLabel>("{0}", std::vector<std::string>{"BoosterSelectedPackDescription"}));
}

// One pack: how many, and a button with the price. Where the player cannot afford it the button is
// hidden and the note under it shows.
StoreShelf::Slot BuildPack(GameObject* row, int index) {
  const float x = (static_cast<float>(index) - 1) * (packSize.x + packGap);
  GameObject* pack = PanelNode(row, "Pack" + std::to_string(index + 1), {0.5f, 0.5f}, {x, 0}, packSize);
  AddPicture(pack, SpriteNames::panel, boxColour)->preserveAspect = false;
  auto* purchaser = pack->AddComponent<QuorleStorePurchaser>();
  Text* quantity = AddLabel(PanelNode(pack, "Quantity", {0.5f, 1}, {0, -42}, {packSize.x, 56}), "", 40);

  const Vector2 buttonArea{packSize.x - 20, 62};
  const Vector2 buttonAt{0, buttonArea.y / 2 + 14};
  AddLabel(PanelNode(pack, "Short", {0.5f, 0}, buttonAt, buttonArea), "Need more\nseeds", 17, PanelColour::soft,
           "DejaVuSans");
  GameObject* buy = PanelNode(pack, "BuyButton", {0.5f, 0}, buttonAt, buttonArea);
  buy->AddComponent<Image>(SpriteNames::button)->color = index == 0 ? PanelColour::mainButton : PanelColour::secondButton;
  buy->AddComponent<ButtonSound>();
  purchaser->purchaseButton = buy->AddComponent<Button>();
  purchaser->price = SeedAmount(buy, "Price", {0.5f, 0.5f}, {-4, 3}, {110, 40}, 28);
  return {purchaser, quantity};
}

// A tab per item with its picture and what the player holds of it.
void BuildTabs(GameObject* group, StoreShelf* shelf, float fromTop) {
  const int count = static_cast<int>(PackTable().size());
  for (int i = 0; i < count; ++i) {
    const std::string item(PackTable()[static_cast<size_t>(i)].first);
    const int row = i / tabsPerRow;
    const int inRow = std::min(tabsPerRow, count - row * tabsPerRow);
    const float x = (static_cast<float>(i % tabsPerRow) - (static_cast<float>(inRow) - 1) / 2) * (tabSide + tabGap);
    const float y = -fromTop - static_cast<float>(row) * (tabSide + tabGap) - tabSide / 2;
    GameObject* tab = PanelNode(group, "Tab_" + item, {0.5f, 1}, {x, y}, {tabSide, tabSide});
    auto* background = tab->AddComponent<Image>(SpriteNames::buttonSmall);
    tab->AddComponent<ButtonSound>();
    tab->AddComponent<Button>()->onClick.AddListener([target = Ref<StoreShelf>(shelf), item] {
      if (StoreShelf* s = target.Get()) s->Select(item);
    });
    AddPicture(PanelNode(tab, "Icon", {0.5f, 0.5f}, {0, 4}, {tabSide * 0.66f, tabSide * 0.66f}),
               std::string(SpriteNames::ItemIcon(item)));
    AddItemBadge(tab, item, 34);
    shelf->tabs.push_back({item, background});
  }
}

void BuildShop(GameObject* sheet, StoreShelf* shelf) {
  GameObject* group = Placed(sheet, "Shop", {{0.5f, 0}, {0.5f, 0}, {0, shopGroup.y / 2}, shopGroup},
                             {{1, 0.5f}, {1, 0.5f}, {-shopGroup.x / 2, 0}, shopGroup});
  GameObject* packs = PanelNode(group, "Packs", {0.5f, 1}, {0, -packSize.y / 2}, {shopGroup.x, packSize.y});
  for (int i = 0; i < 3; ++i) shelf->slots.push_back(BuildPack(packs, i));
  BuildTabs(group, shelf, packSize.y + 22);
  Line(group, "EarnHint", shopGroup.y - 14, {shopGroup.x, 28}, EarnSeedsHint(), 18, PanelColour::soft, "DejaVuSans");
}
}  // namespace

std::string EarnSeedsHint() {
  return "Win new stars on levels: " + std::to_string(SeedReward::seedsPerStar) + " seeds for each.";
}

void AddItemBadge(GameObject* parent, const std::string& item, float side) {
  GameObject* corner = PanelNode(parent, "Badge", {1, 1}, {-side * 0.3f, -side * 0.3f}, {side, side});
  GameObject* owned = PanelFill(corner, "Owned");
  owned->AddComponent<ItemMask>(item, ItemMask::ComparisonOperator::Greater, 0);
  GameObject* count = PanelFill(owned, "Count");
  AddPicture(count, SpriteNames::badge);
  AddLabel(PanelFill(count, "Number"), "", side * 0.5f)->gameObject()->AddComponent<ItemCounter>(item);
  GameObject* none = PanelFill(corner, "None");
  none->AddComponent<ItemMask>(item, ItemMask::ComparisonOperator::EqualLess, 0);
  GameObject* plus = PanelFill(none, "Plus");
  AddPicture(plus, SpriteNames::badge, PanelColour::mainButton);
  AddLabel(PanelFill(plus, "Sign"), "+", side * 0.7f);
}

void BuildStorePage(CPanel* panel) {
  GameObject* page = PanelContent(panel);
  if (!page || !QuorleStoreAssistant::main) return;
  // The close button stays on top of the sheet; the title keeps to the middle, clear of the seeds box.
  GameObject* close = PanelChild(page, "CloseButton");
  if (GameObject* title = PanelChild(page, "Title")) title->GetComponent<RectTransform>()->sizeDelta.x = 160;

  GameObject* area = PanelFill(page, "Area");
  RectTransform* rt = area->GetComponent<RectTransform>();
  rt->sizeDelta = {0, -(titleBand + closeBand)};
  rt->anchoredPosition = {0, (closeBand - titleBand) / 2};
  GameObject* sheet = Placed(area, "Sheet", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, sheetPortrait},
                             {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, sheetLandscape});
  sheet->AddComponent<FitToParent>()->margin = {12, 0};
  auto* shelf = sheet->AddComponent<StoreShelf>();
  shelf->tabTint = PanelColour::secondButton;
  shelf->selectedTabTint = PanelColour::mainButton;
  for (const auto& [id, packs] : PackTable()) {
    shelf->order.emplace_back(id);
    shelf->packs[std::string(id)] = packs;
  }
  BuildItem(sheet, shelf);
  BuildShop(sheet, shelf);

  GameObject* seeds = Placed(page, "Seeds", {{1, 1}, {1, 1}, {-82, -titleBand / 2 - 8}, {140, 62}},
                             {{1, 1}, {1, 1}, {-110, -titleBand / 2 - 8}, {170, 62}});
  AddPicture(seeds, SpriteNames::panel, boxColour)->preserveAspect = false;
  SeedAmount(seeds, "Count", {0.5f, 0.5f}, {0, 0}, {120, 46}, 28)->gameObject()->AddComponent<ItemCounter>(std::string(ItemId::seed));
  if (close) close->transform.SetAsLastSibling();
}

void AddStoreButton(GameObject* header) {
  // Portrait: the top-right corner beside the title. Landscape: just right of the title, since the lives
  // and stars boxes hold the right end of the row.
  GameObject* go = Placed(header, "StoreButton", {{1, 1}, {1, 1}, {-60, -42}, {104, 58}},
                          {{0, 1}, {0, 1}, {420, -58}, {116, 84}});
  go->AddComponent<Image>(SpriteNames::panel)->color = boxColour;
  go->AddComponent<ButtonSound>();
  go->AddComponent<Button>()->onClick.AddListener([] {
    if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
  });
  SeedAmount(go, "Seeds", {0.5f, 0.5f}, {-6, 0}, {90, 40}, 24)->gameObject()->AddComponent<ItemCounter>(std::string(ItemId::seed));
  // The "+" says the seeds buy something.
  GameObject* plus = PanelNode(go, "Plus", {1, 1}, {-12, -12}, {28, 28});
  AddPicture(plus, SpriteNames::badge, PanelColour::mainButton);
  AddLabel(PanelFill(plus, "Sign"), "+", 24);
}
