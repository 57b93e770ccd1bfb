// Building, reading and paging the level buttons.
#include "ui/LevelGrid.h"

#include <algorithm>
#include <cmath>

#include "board/Level.h"
#include "board/LevelProfile.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progress/ProfileAssistant.h"
#include "ui/UIAssistant.h"

namespace {
// A horizontal move of at least this share of the shorter screen side turns the page; a button pressed
// and moved that far is not clicked (the event system's drag threshold is smaller).
constexpr float swipeShare = 0.08f;

bool IsWithin(const GameObject* object, const GameObject* root) {
  for (const Transform* t = object ? &object->transform : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The level the list opens at: the one in play or last chosen, else the player's frontier.
int FocusLevel() {
  if (LevelProfile::main) return LevelProfile::main->level;
  const ProfileAssistant* profiles = ProfileAssistant::main;
  return profiles && profiles->local_profile ? profiles->local_profile->current_level : 1;
}
}  // namespace

void LevelGrid::Awake() {
  UIAssistant::onShowPage.Subscribe(this, &LevelGrid::OnPageShown);
  UIAssistant::onScreenResize.Subscribe(this, &LevelGrid::Layout);
}

void LevelGrid::OnPageShown(const std::string& name) {
  if (name == "LevelList") Refresh();
}

Vector2 LevelGrid::GridSize() const {
  Rect rect;
  Affine2 toScreen;
  RectTransform::Resolve(gameObject(), rect, toScreen);
  return rect.size();
}

int LevelGrid::Columns() const {
  return std::max(1, static_cast<int>(std::floor(GridSize().x / cellSize.x)));
}

bool LevelGrid::Paged() const {
  // Rows as if there were no pager: it takes its band only when they do not suffice.
  const int rows = std::max(1, static_cast<int>(std::floor(GridSize().y / cellSize.y)));
  return static_cast<int>(buttons.size()) > Columns() * rows;
}

int LevelGrid::Rows() const {
  const float height = GridSize().y - (Paged() ? pagerHeight : 0);
  return std::max(1, static_cast<int>(std::floor(height / cellSize.y)));
}

int LevelGrid::PageCount() const {
  const int perPage = Columns() * Rows();
  const int count = static_cast<int>(buttons.size());
  return std::max(1, (count + perPage - 1) / perPage);
}

void LevelGrid::SyncButtons() {
  // Levels are only ever added to the registry within a scene, but a button whose level went missing is
  // dropped rather than shown for nothing.
  std::vector<Ref<LevelButton>> kept;
  auto level = Level::all.begin();
  for (const Ref<LevelButton>& ref : buttons) {
    LevelButton* button = ref.Get();
    if (!button) continue;
    if (level == Level::all.end() || button->level != level->first) {
      button->gameObject()->SetActive(false);  // it stays in the tree until the frame ends
      GameObject::Destroy(button->gameObject());
      continue;
    }
    kept.push_back(ref);
    ++level;
  }
  for (; level != Level::all.end() && makeButton; ++level) {
    LevelButton* button = makeButton(&transform());
    if (!button) break;
    button->level = level->first;
    button->gameObject()->SetName("Level" + std::to_string(level->first));
    kept.push_back(button);
  }
  buttons = std::move(kept);
}

void LevelGrid::Refresh() {
  SyncButtons();
  int earned = 0;
  for (const Ref<LevelButton>& ref : buttons)
    if (LevelButton* button = ref.Get()) {
      button->Initialize();
      earned += ScoreStarFromMemory::HowManyStars(button->level);
    }
  if (Text* label = starsLabel.Get())
    label->text = std::to_string(earned) + " / " + std::to_string(3 * buttons.size());

  const int focus = FocusLevel();
  int index = static_cast<int>(buttons.size()) - 1;
  for (size_t i = 0; i < buttons.size(); i++)
    if (buttons[i] && buttons[i]->level >= focus) {
      index = static_cast<int>(i);
      break;
    }
  page = std::max(0, index) / (Columns() * Rows());
  Layout();
}

void LevelGrid::ShowPage(int index) {
  page = std::clamp(index, 0, PageCount() - 1);
  Layout();
}

void LevelGrid::Layout() {
  const int columns = Columns(), rows = Rows(), perPage = columns * rows;
  const int count = static_cast<int>(buttons.size());
  const int pages = PageCount();
  page = std::clamp(page, 0, pages - 1);
  // Every page keeps the first page's block, so the buttons do not shift as the pages turn.
  const int usedColumns = std::min(columns, std::max(1, count));
  const int usedRows = std::min(rows, std::max(1, (count + columns - 1) / columns));
  const float lift = pages > 1 ? pagerHeight / 2 : 0;
  for (int i = 0; i < count; i++) {
    LevelButton* button = buttons[static_cast<size_t>(i)].Get();
    if (!button) continue;
    const bool onPage = i / perPage == page;
    button->gameObject()->SetActive(onPage);
    if (!onPage) continue;
    const int cell = i % perPage, column = cell % columns, row = cell / columns;
    RectTransform* rt = RectTransform::Ensure(button->gameObject());
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->anchoredPosition = {(static_cast<float>(column) - static_cast<float>(usedColumns - 1) / 2) * cellSize.x,
                            (static_cast<float>(usedRows - 1) / 2 - static_cast<float>(row)) * cellSize.y + lift};
  }
  if (GameObject* go = pager.Get()) go->SetActive(pages > 1);
  if (GameObject* go = previousArrow.Get()) go->SetActive(page > 0);
  if (GameObject* go = nextArrow.Get()) go->SetActive(page < pages - 1);
  if (Text* label = pageLabel.Get()) label->text = std::to_string(page + 1) + " / " + std::to_string(pages);
}

void LevelGrid::Update() {
  const bool wheel = Input::mouseScrollDelta.y != 0;
  const bool press = Input::GetMouseButtonDown(0);
  if (!wheel && !press && !swiping_) return;
  const Vector2 pointer{Input::mousePosition.x, Input::mousePosition.y};
  if (wheel || press) {
    const RectTransform* area = GetComponent<RectTransform>();
    // Only where nothing but this grid lies under the pointer: a popup over the list keeps its taps.
    const GameObject* hit = EventSystem::Raycast(pointer);
    const bool free = area && area->ContainsScreenPoint(pointer) && (!hit || IsWithin(hit, gameObject()));
    if (wheel && free) ShowPage(page + (Input::mouseScrollDelta.y < 0 ? 1 : -1));
    if (press) {
      swiping_ = free;
      pressAt_ = pointer;
    }
  }
  if (!swiping_ || !Input::GetMouseButtonUp(0)) return;
  swiping_ = false;
  const Vector2 move = pointer - pressAt_;
  const float shorter = static_cast<float>(std::min(Screen::width, Screen::height));
  if (std::abs(move.x) < swipeShare * shorter || std::abs(move.x) < std::abs(move.y)) return;
  ShowPage(page + (move.x < 0 ? 1 : -1));
}
