// The board scene for tests.
#include "support/BoardScene.h"

#include "board/SlotForChip.h"
#include "content/BoardTemplates.h"
#include "content/PowerUpRules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

// Sets up the objects a board needs and drives them frame by frame without a running game. The
// constructor registers the templates and power-up rules, after which a test takes a profile from
// NewLevel, adjusts it and hands it to Build, which makes it the current level and steps the scene
// until the field is ready. Time moves only through Frames, which Build and StepUntil also use.
// The lookups read the global slot table, so they reflect whichever board is there at the time.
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
    // Checked before stepping, so a build that ends on exactly the last allowed frame still
    // returns maxFrames rather than -1.
    if (frames == maxFrames) return -1;
    Frames(1);
    frames++;
  }
  return frames;
}

std::vector<std::vector<int>> BoardScene::DealWithoutMatches(int w, int h) {
  std::vector<std::vector<int>> c(static_cast<size_t>(w), std::vector<int>(static_cast<size_t>(h), 0));
  // Cells off the board read as -1, which no dealt code equals, so the edges need no special case.
  auto at = [&c](int x, int y) { return x < 0 || y < 0 ? -1 : c[x][y]; };
  for (int x = 0; x < w; x++)
    for (int y = 0; y < h; y++) {
      int code;
      do code = Random::Range(1, 7);
      // Only cells to the left and below are compared, as they are already dealt. Each test
      // rejects the code of the left or the lower neighbour, so at most two codes are barred and
      // the loop can end: with 3, 3 to the left and 5, 5 below, only 3 and 5 are redrawn.
      while ((at(x - 1, y) == code && at(x - 2, y) == code) || (at(x, y - 1) == code && at(x, y - 2) == code) ||
             (at(x - 1, y) == code && at(x, y - 1) == code && at(x - 1, y - 1) == code));
      c[x][y] = code;
    }
  return c;
}

void BoardScene::Frames(int n) {
  for (int i = 0; i < n; i++) Scene::Step(kFrame);
}

bool BoardScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; i++) {
    if (done()) return true;
    Frames(1);
  }
  // Looks once more after the last frame, so a condition met by that frame counts.
  return done();
}

void BoardScene::Settle(Chip* chip) {
  SlotForChip* holder = chip->parentSlot.Get();
  // A chip without a slot stays where it is but is still brought to a stop.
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
    // rfind from position 0 can match only at the start of the name, which makes this a prefix
    // test; an empty prefix accepts every direct child.
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}
