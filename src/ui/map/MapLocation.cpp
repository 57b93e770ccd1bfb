// A location's joints, its buttons and its board background.
#include "ui/map/MapLocation.h"

#include "board/ContentAssistant.h"
#include "board/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "ui/map/LevelButton.h"
#include "ui/map/LevelMap.h"

namespace {
GameObject* ChildNamed(const Transform& t, const char* name) {
  const Transform* found = t.Find(name);
  return found ? found->gameObject() : nullptr;
}
}  // namespace

void MapLocation::Awake() {
  nextLocationConnector = ChildNamed(transform(), nextConnectorName);
  previousLocationConnector = ChildNamed(transform(), previousConnectorName);
}

GameObject* MapLocation::Buttons() const { return ChildNamed(transform(), buttonsName); }

int MapLocation::GetLevelCount() const {
  const GameObject* buttons = Buttons();
  return buttons ? buttons->transform.childCount() : 0;
}

void MapLocation::Start() {
  // Joints added after the component (as the content builds a template) are found now.
  if (!nextLocationConnector || !previousLocationConnector) Awake();
  LevelMap* map = LevelMap::main;
  if (map) {
    map->AddLocation(this);
    OnPositionChanged();
  }
  CreateButtons();
}

void MapLocation::OnDestroy() {
  if (LevelMap::main) LevelMap::main->RemoveLocation(this);
}

void MapLocation::CreateButtons() {
  GameObject* buttons = Buttons();
  if (!buttons) {
    Log::Write("I can't find Buttons folder");
    return;
  }
  const LevelMap* map = LevelMap::main;
  const int below = map && number >= 0 && number < static_cast<int>(map->locationLevelNumber.size())
                        ? map->locationLevelNumber[static_cast<size_t>(number)]
                        : 0;
  const int count = GetLevelCount();
  for (int i = 0; i < count && i < buttons->transform.childCount(); i++) {
    const int n = below + 1 + i;
    if (!Level::all.count(n) || !ContentAssistant::main) break;
    GameObject* go = ContentAssistant::main->GetItem("LevelButton");
    if (!go) break;
    go->transform.SetParent(buttons->transform.GetChild(i), false);
    go->transform.localPosition = {0, 0, 0};
    if (LevelButton* button = go->GetComponent<LevelButton>()) {
      button->level = n;
      button->Initialize();
    }
  }
}

void MapLocation::OnPositionChanged() {
  LevelMap* map = LevelMap::main;
  if (!map || !previousLocationConnector || !nextLocationConnector) return;
  const int a = map->IsVisible(previousLocationConnector->transform);
  const int b = map->IsVisible(nextLocationConnector->transform);
  if (a == b && a != 0) {
    map->RemoveLocation(this);
    gameObject()->SetActive(false);  // it stays in the tree until the frame ends
    GameObject::Destroy(gameObject());
    return;
  }
  if (b == 0 && !nextLocation) nextLocation = map->ShowNextLocation(this);
  if (a == 0 && !previousLocation) previousLocation = map->ShowPreviuosLocation(this);
}

void MapLocation::ApplyBackground() const {
  if (background.sprite.empty()) return;
  FieldBackground::background = background;
  // The backgrounds reload themselves; a resize notification would do it too, but would also reset the
  // map's zoom and sideways position under the player's finger.
  for (FieldBackground* field : Scene::FindObjectsOfType<FieldBackground>(true)) field->LoadBackground();
}
