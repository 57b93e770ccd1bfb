// Loading at start, the write triggers, the maintenance operations and the first-pass routine.
#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"

#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/UserProfileUtils.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
const bool resetHooked = Scene::AddResetHook([] { ProfileAssistant::main = nullptr; });
}  // namespace

void ProfileAssistant::Awake() {
  main = this;
  UIAssistant::onShowPage.Subscribe(this, &ProfileAssistant::TryToSaveProfile);
}

void ProfileAssistant::Start() {
  local_profile = std::make_shared<UserProfile>(UserProfileUtils::ReadProfileFromDevice());
  // "FirstPass" becomes 1 only on the first won level, so until then every launch goes straight into level 1.
  if (KeyValueStore::GetInt("FirstPass") != 1) StartRoutine(FirstPassRoutine());
}

void ProfileAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}

void ProfileAssistant::TryToSaveProfile(const std::string& page) {
  if (!local_profile) {
    Log::Write("ProfileAssistant: page \"" + page + "\" was shown before the profile was loaded; nothing written");
    return;
  }
  Save();
}

void ProfileAssistant::SaveUserInventory() { StartRoutine(SaveUserInventoryRoutine()); }

void ProfileAssistant::UnlockAllLevels() {
  local_profile = std::make_shared<UserProfile>(UserProfileUtils::ReadProfileFromDevice());
  local_profile->current_level = 9999;
  Save();
}

void ProfileAssistant::ClearData() {
  local_profile = std::make_shared<UserProfile>();
  KeyValueStore::DeleteAll();
  Save();
  ItemCounter::RefreshAll();
}

void ProfileAssistant::Save() {
  if (!local_profile) return;
  LiveSystemAssistant::KeepDueInstant();
  UserProfileUtils::WriteProfileOnDevice(*local_profile);
}

Routine ProfileAssistant::SaveUserInventoryRoutine() {
  co_await NextFrame{};
  Save();
}

Routine ProfileAssistant::FirstPassRoutine() {
  // 1. Once the panels have stopped animating, one more frame.
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  co_await NextFrame{};
  // 2. A full set of lives, then level 1 at once, past the level map.
  LiveSystemAssistant::lives(LiveSystemAssistant::lives_limit);
  auto first = Level::all.find(1);
  if (first == Level::all.end()) co_return;
  LevelProfile::main = first->second;
  if (FieldAssistant::main) FieldAssistant::main->StartLevel();
}
