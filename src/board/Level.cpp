// The level registry and choosing the level to play.
#include "board/Level.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfile.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
void ClearStatics() {
  Level::all.clear();
  LevelProfile::main = nullptr;
}
[[maybe_unused]] const bool cleared = Scene::AddResetHook(&ClearStatics);

int Lives() {
  ProfileAssistant* profiles = ProfileAssistant::main;
  return profiles && profiles->local_profile ? profiles->local_profile->Item(ItemId::live) : 0;
}
}  // namespace

void Level::Awake() {
  profile->level = transform().GetSiblingIndex() + 1;
  if (!all.emplace(profile->level, profile).second)
    Log::Write("Level: two level objects give level number " + std::to_string(profile->level) +
               "; the second one is not registered");
  GameObject::Destroy(gameObject());
}

void Level::LoadLevel(int key) {
  // The page change would be dropped mid-animation, leaving a level chosen that nothing offers to start.
  if (CPanel::uiAnimation > 0) return;
  auto found = all.find(key);
  if (found == all.end()) return;
  LevelProfile::main = found->second;
  if (UIAssistant::main) UIAssistant::main->ShowPage(Lives() < 1 ? "NotEnoughLives" : "LevelSelectedPopup");
}
