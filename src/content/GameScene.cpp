// Building the game scene.
#include "content/GameScene.h"

#include "board/ContentAssistant.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/LevelFile.h"
#include "content/BoardTemplates.h"
#include "content/ContentDir.h"
#include "content/Pages.h"
#include "content/PowerUpRules.h"
#include "content/Sounds.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/QuorleStoreAssistant.h"
#include "session/AnimationAssistant.h"
#include "session/ControlAssistant.h"
#include "session/GameCamera.h"
#include "session/SessionAssistant.h"
#include "ui/FirstSwapGuide.h"

namespace {
GameObject* Singleton(const char* name) { return GameObject::Create(name); }

void CreateCamera() {
  GameObject* go = GameObject::Create("MainCamera");
  go->tag = "MainCamera";
  // Where the field camera's flights start and end, above the board.
  go->transform.localPosition = GameCamera::hiddenPosition;
  Camera* camera = go->AddComponent<Camera>();
  camera->orthographicSize = 6;
  camera->backgroundColor = {0.09f, 0.1f, 0.16f, 1};
  go->AddComponent<GameCamera>();  // after the camera, which it takes on creation
}

void CreateLevels(const std::vector<std::shared_ptr<LevelProfile>>& levels) {
  GameObject* folder = GameObject::Create("Levels");
  // Each level registers itself by its place among its siblings, then removes its object. A level that
  // could not be loaded keeps its place with an empty object, so the levels after it keep their numbers.
  int next = 1;
  for (const auto& level : levels) {
    for (; level->level > next; ++next) GameObject::Create("MissingLevel", &folder->transform);
    GameObject::Create("Level", &folder->transform)->AddComponent<Level>(std::make_shared<LevelProfile>(*level));
    ++next;
  }
}
}  // namespace

void BuildGameScene(const GameSceneOptions& options) {
  CreateCamera();
  ContentAssistant* content = Singleton("ContentAssistant")->AddComponent<ContentAssistant>();
  RegisterBoardTemplates(*content);
  SessionAssistant* session = Singleton("SessionAssistant")->AddComponent<SessionAssistant>();
  FillPowerUpRules(*session);
  Singleton("FieldAssistant")->AddComponent<FieldAssistant>();
  Singleton("AnimationAssistant")->AddComponent<AnimationAssistant>();
  Singleton("ControlAssistant")->AddComponent<ControlAssistant>()->controlCamera = Camera::main();
  Singleton("FirstSwapGuide")->AddComponent<FirstSwapGuide>();
  Sounds::Create();
  // The profile loads at its start step, before the interface shows its first page (a frame later).
  GameObject* progress = Singleton("ProfileAssistant");
  progress->AddComponent<ProfileAssistant>();
  progress->AddComponent<LiveSystemAssistant>();
  progress->AddComponent<QuorleStoreAssistant>();  // before the pages, which read its catalogue
  BuildPages();
  CreateLevels(options.levels);
}

std::vector<std::shared_ptr<LevelProfile>> LoadShippedLevels() {
  LevelLoadResult loaded = LoadLevelFolder(std::string(ContentDir()) + "/levels");
  for (const std::string& e : loaded.errors) Log::Write(e);
  std::vector<std::shared_ptr<LevelProfile>> levels;
  for (LevelProfile& level : loaded.levels) levels.push_back(std::make_shared<LevelProfile>(level));
  return levels;
}
