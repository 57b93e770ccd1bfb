// Showing a level button's state and answering its tap.
#include "ui/LevelButton.h"

#include "board/Level.h"
#include "engine/ui/Button.h"
#include "progress/ProfileAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
// Paints a level button from the player's profile and the level table, and answers its tap.
// Initialize passes the level to the stars, the number and the clip, then hands over to Lock or
// Unlock, so level must be set before it runs. OnClick either plays the refusal or loads the
// level.
const UserProfile* Profile() {
  const ProfileAssistant* profiles = ProfileAssistant::main;
  return profiles ? profiles->local_profile.get() : nullptr;
}

void Show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* go = object.Get()) go->SetActive(visible);
}
}  // namespace

void LevelButton::Awake() {
  if (!anim) anim = GetComponent<Animation>();
  if (!background) background = GetComponent<Image>();
  OnMessage("OnClick", &LevelButton::OnClick);
  // A copied button starts with no click handlers, so each one binds its own.
  if (Button* button = GetComponent<Button>())
    button->onClick.AddListener([self = Ref<LevelButton>(this)] {
      // The handler sits in the button's list, so it resolves the reference at each click and does
      // nothing if that gives null.
      if (LevelButton* b = self.Get()) b->OnClick();
    });
}

bool LevelButton::IsLocked() const {
  const UserProfile* profile = Profile();
  // With current_level at 7, levels up to 7 are open and 8 is locked. Without a profile every
  // level is locked.
  return !profile || profile->current_level < level;
}

void LevelButton::Initialize() {
  for (const Ref<ScoreStarFromMemory>& star : stars)
    if (ScoreStarFromMemory* display = star.Get()) {
      display->level = level;
      display->Resresh();
    }
  if (Text* text = level_number.Get()) text->text = std::to_string(level);
  // The clip is started or stopped before the scale and rotation are reset below, so a pose left
  // by the earlier clip is wiped.
  if (Animation* player = anim.Get()) {
    const UserProfile* profile = Profile();
    if (profile && profile->current_level == level)
      player->Play(frontierClip);
    else
      player->Stop();
  }
  // A stopped clip leaves its last pose applied.
  transform().localScale = {1, 1, 1};
  transform().localRotation = 0;
  if (IsLocked())
    Lock();
  else
    Unlock();
}

void LevelButton::Lock() {
  if (Image* image = background.Get()) image->color = lockedTint;
  Show(starRow, false);
  Show(lockIcon, true);
  if (GameObject* number = level_number ? level_number->gameObject() : nullptr) number->SetActive(false);
  if (Image* icon = goalIcon.Get()) icon->SetEnabled(false);
}

void LevelButton::Unlock() {
  if (Image* image = background.Get()) image->color = unlockedTint;
  Show(starRow, true);
  Show(lockIcon, false);
  if (GameObject* number = level_number ? level_number->gameObject() : nullptr) number->SetActive(true);
  if (Image* icon = goalIcon.Get()) {
    auto found = Level::all.find(level);
    // Stays empty when the level is not in the table, its target is not listed or the match has no
    // sprite; the icon is then switched off. If a target is listed twice, the last match wins.
    std::string sprite;
    if (found != Level::all.end() && found->second)
      for (size_t i = 0; i < targets.size() && i < sprites.size(); i++)
        if (targets[i] == found->second->target) sprite = sprites[i];
    icon->sprite = sprite;
    icon->SetEnabled(!sprite.empty());
  }
}

void LevelButton::OnClick() {
  // The lock is worked out again at the tap, so progress made since Initialize counts even if the
  // button still looks locked.
  if (IsLocked()) {
    AudioAssistant::Shot("SwapFailed");
    if (Animation* player = anim.Get()) player->Play(lockedClip);
    return;
  }
  AudioAssistant::Shot("UIButton");
  Level::LoadLevel(level);
}
