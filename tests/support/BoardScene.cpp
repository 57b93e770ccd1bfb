// The board scene for tests.
#include "support/BoardScene.h"

#include "board/SlotForChip.h"
#include "content/BoardTemplates.h"
#include "content/PowerUpRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

BoardScene::BoardScene() {
  content = GameObject::Create("ContentAssistant")->AddComponent<ContentAssistant>();
  RegisterBoardTemplates(*content);
  session = GameObject::Create("SessionAssistant")->AddComponent<SessionAssistant>();
  FillPowerUpRules(*session);
  field = GameObject::Create("FieldAssistant")->AddComponent<FieldAssistant>();
}

std::shared_ptr<LevelProfile> BoardScene::NewLevel(int w, int h) {
  auto level = std::make_shared<LevelProfile>();
  level->width = w;
  level->height = h;
  level->generator->fill(false);
  level->sugarDrop->fill(false);
  return level;
}

int BoardScene::Build(std::shared_ptr<LevelProfile> level, int maxFrames) {
  LevelProfile::main = std::move(level);
  RoutineHandle build = field->StartRoutine(field->CreateField());
  int frames = 0;
  while (build.IsRunning()) {
    if (frames == maxFrames) return -1;
    Frames(1);
    frames++;
  }
  return frames;
}

void BoardScene::Frames(int n) {
  for (int i = 0; i < n; i++) Scene::Step(kFrame);
}

bool BoardScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; i++) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void BoardScene::Settle(Chip* chip) {
  SlotForChip* holder = chip->parentSlot.Get();
  if (holder) chip->transform().SetPosition(holder->transform().position());
  chip->move = false;
  chip->velocity = 0;
  chip->SetGravity(false);
}

void BoardScene::SettleAll() {
  for (const auto& [key, slot] : Slot::all)
    if (Chip* chip = slot->GetChip()) Settle(chip);
}

Chip* BoardScene::ChipAt(int x, int y) {
  Slot* slot = Slot::GetSlot(x, y);
  return slot ? slot->GetChip() : nullptr;
}

std::vector<std::string> BoardScene::ChildrenOf(int x, int y, const std::string& prefix) {
  std::vector<std::string> names;
  Slot* slot = Slot::GetSlot(x, y);
  if (!slot) return names;
  Transform& t = slot->transform();
  for (int i = 0; i < t.childCount(); i++) {
    const std::string& name = t.GetChild(i)->gameObject()->name();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}
