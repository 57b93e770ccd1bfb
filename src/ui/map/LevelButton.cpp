// Showing a level button's state and answering its tap.
#include "ui/map/LevelButton.h"

#include "board/Level.h"
#include "engine/core/Time.h"
#include "progress/ProfileAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/map/MapLocation.h"

namespace {
// Draws one level button from the player's profile and the level table, and answers its tap.
// Initialize reads both afresh and ends in Lock or Unlock, so a button shows new progress only
// after another Initialize. OnClick asks IsLocked again at the moment of the tap, then either
// loads the level or raises a note that Update later hides.
const UserProfile* Profile() {
  const ProfileAssistant* profiles = ProfileAssistant::main;
  return profiles ? profiles->local_profile.get() : nullptr;
}

void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* go = object.Get()) go->SetActive(visible);
}

GameObject* Background(const Transform& t) {
  const Transform* bg = t.Find("BG");
  return bg ? bg->gameObject() : nullptr;
}
}  // namespace

// References already set are kept; the lookups only fill empty ones. Registering the handler is
// what lets the map's "OnClick" message reach this button.
void LevelButton::Awake() {
  if (!anim) anim = GetComponent<Animation>();
  if (!background)
    if (GameObject* bg = Background(transform())) background = bg->GetComponent<SpriteRenderer>();
  OnMessage("OnClick", &LevelButton::OnClick);
}

bool LevelButton::IsLocked() const {
  const UserProfile* profile = Profile();
  return !profile || profile->current_level < level;
}

void LevelButton::Initialize() {
  for (const Ref<ScoreStarFromMemory>& star : stars)
    if (ScoreStarFromMemory* display = star.Get()) {
      display->level = level;
      display->Resresh();
    }
  if (TextMesh* text = level_number.Get()) text->text = std::to_string(level);
  if (GameObject* bg = Background(transform())) bg->transform.localScale = {1, 1, 1};
  if (Animation* player = anim.Get()) {
    const UserProfile* profile = Profile();
    // Only an exact match bounces: with current_level 7, button 7 plays while 6 and 8 are stopped.
    if (profile && profile->current_level == level)
      player->Play(frontierClip);
    else
      player->Stop();
  }
  transform().localRotation = 0;  // a stopped shake leaves its last pose
  if (IsLocked())
    Lock();
  else
    Unlock();
}

void LevelButton::Lock() {
  if (SpriteRenderer* bg = background.Get()) bg->sprite = locked_sprite;
  Show(starRow, false);
  Show(lockIcon, true);
}

void LevelButton::Unlock() {
  if (SpriteRenderer* bg = background.Get()) {
    // The first sprite is the fallback for an unknown level or target. The loop does not break, so
    // the last matching entry wins, and it stops at the shorter of the two lists.
    auto found = Level::all.find(level);
    std::string sprite = sprites.empty() ? std::string() : sprites.front();
    if (found != Level::all.end() && found->second)
      for (size_t i = 0; i < targets.size() && i < sprites.size(); i++)
        if (targets[i] == found->second->target) sprite = sprites[i];
    bg->sprite = sprite;
  }
  Show(starRow, true);
  Show(lockIcon, false);
}

// The nearest enclosing location's background is applied before the lock check, so a locked button
// changes it too.
void LevelButton::OnClick() {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (const MapLocation* loc = t->gameObject()->GetComponent<MapLocation>()) {
      loc->ApplyBackground();
      break;
    }
  if (IsLocked()) {
    AudioAssistant::Shot("SwapFailed");
    if (Animation* player = anim.Get()) player->Play(lockedClip);
    if (TextMesh* note = lockedNote.Get()) {
      const UserProfile* profile = Profile();
      note->text = "Finish level " + std::to_string(profile ? profile->current_level : 1) + " first";
      note->gameObject()->SetActive(true);
      // Tapping again restarts the wait. Unscaled time lets the note expire even while the game
      // clock stands still.
      noteUntil_ = Time::unscaledTime + noteSeconds;
    }
    return;
  }
  AudioAssistant::Shot("UIButton");
  Level::LoadLevel(level);
}

void LevelButton::Update() {
  // A negative time means that no note is pending.
  if (noteUntil_ < 0 || Time::unscaledTime < noteUntil_) return;
  noteUntil_ = -1;
  if (TextMesh* note = lockedNote.Get()) note->gameObject()->SetActive(false);
}
