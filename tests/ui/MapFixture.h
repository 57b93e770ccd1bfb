// The game's pages with the level map, a template registry for its buttons, a profile of our own and a
// number of plain levels, with helpers to find a level's button and where it shows on screen.
#pragma once

#include <memory>
#include <string>

#include "PagesFixture.h"
#include "board/ContentAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "progress/ProfileAssistant.h"
#include "ui/map/LevelButton.h"
#include "ui/map/LevelMap.h"
#include "ui/map/MapLocation.h"

class MapTest : public PagesTest {
 protected:
  static constexpr int defaultLevels = 12;

  void SetUp() override {
    // Each test from the same draws, whatever ran before it in the process (the rating offer draws).
    Random::InitState(1);
    // Before the pages, which register the map's button template into it.
    GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>();
    PagesTest::SetUp();
    auto* profiles = GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
    profiles->SetEnabled(false);  // keeps it from loading the stored profile over this one
    profiles->local_profile = std::make_shared<UserProfile>();
    profile = profiles->local_profile.get();
    profile->Item(ItemId::live, 5);
    levels = GameObject::Create("Levels");
  }

  // Star scores 1000, 2000 and 3000 on every level. Before the first frame, while the level objects still
  // number themselves by their place.
  void AddLevels(int count, FieldTarget target = FieldTarget::None) {
    for (int i = 0; i < count; i++) {
      auto level = std::make_shared<LevelProfile>();
      level->firstStarScore = 1000;
      level->secondStarScore = 2000;
      level->thirdStarScore = 3000;
      level->target = target;
      GameObject::Create("Level", &levels->transform)->AddComponent<Level>(level);
    }
  }

  static LevelMap& Map() { return *LevelMap::main; }
  static Camera& MapCamera() { return *LevelMap::main->mapCamera.Get(); }
  static LevelButton* Button(int level) {
    for (LevelButton* b : Scene::FindObjectsOfType<LevelButton>())
      if (b->level == level && !b->gameObject()->IsDestroyed()) return b;
    return nullptr;
  }
  static Vector2 OnScreen(const GameObject& go) {
    Vector3 p = MapCamera().WorldToScreenPoint(go.transform.position());
    return {p.x, p.y};
  }
  // Brings level `level`'s button to the middle of the screen (its location must be spawned).
  void CentreOn(int level) {
    LevelButton* b = Button(level);
    ASSERT_NE(b, nullptr) << "level " << level << " has no button on the map";
    Vector3 p = MapCamera().transform().localPosition;
    p.y = b->transform().position().y;
    MapCamera().transform().localPosition = p;
    Frames(2);
  }
  static int LitStars(const LevelButton& button) {
    int lit = 0;
    for (const Ref<ScoreStarFromMemory>& star : button.stars)
      lit += star && star->srenderer && !star->srenderer->sprite.empty() ? 1 : 0;
    return lit;
  }
  void TapAt(Vector2 at) {
    script.Tap(PointerKind::Mouse, at);
    while (!script.done()) Frame();
  }
  // The spawned locations as the scene has them, by number.
  static std::vector<int> SpawnedNumbers() {
    std::vector<int> numbers;
    for (MapLocation* loc : Scene::FindObjectsOfType<MapLocation>())
      if (!loc->gameObject()->IsDestroyed()) numbers.push_back(loc->number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  static std::vector<int> ListedNumbers() {
    std::vector<int> numbers;
    for (const auto& [number, loc] : LevelMap::main->locationsList) numbers.push_back(number);
    return numbers;
  }

  UserProfile* profile = nullptr;
  GameObject* levels = nullptr;
};
