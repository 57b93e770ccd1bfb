// The common frame of the page tools.
#include "boosters/BoosterTool.h"

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "boosters/BoardQuiet.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "session/ControlAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

// Showing the page starts the tool's routine, which goes through Choose, the tool's own action and
// Finish; hiding the page undoes the swipe switch, the shades and the picture, at whatever step
// the routine stood. Tools that take taps turn the board's swipes off for that whole time, so a
// tap on a cell is not also read as a swipe.
void BoosterTool::TurnController(bool on) {
  if (ControlAssistant::main) ControlAssistant::main->SetEnabled(on);
}

void BoosterTool::OnEnable() {
  if (TakesTaps()) TurnController(false);
  StartRoutine(Run());
}

void BoosterTool::OnDisable() {
  if (TakesTaps()) TurnController(true);
  Released();
  Unshade();
  HidePicture(Picture());
}

bool BoosterTool::PageIsCurrent() const {
  return UIAssistant::main && UIAssistant::main->GetCurrentPage() == page;
}

bool BoosterTool::Tapped() {
  bool down = Input::GetMouseButtonDown(0) || (Input::touchCount > 0 && Input::GetTouch(0).phase == TouchPhase::Ended);
  return down && !EventSystem::IsPointerOverGameObject(-1) && !EventSystem::IsPointerOverGameObject(0);
}

Slot* BoosterTool::PointedSlot() { return ControlAssistant::main ? ControlAssistant::main->GetSlotFromTouch() : nullptr; }

void BoosterTool::ShowPicture(Animation* picture, Vector3 at, float rotation) {
  if (!picture) return;
  picture->transform().SetPosition(at);
  picture->transform().localRotation = rotation;
  picture->gameObject()->SetActive(true);
  picture->Play();
}

void BoosterTool::HidePicture(Animation* picture) {
  if (!picture) return;
  picture->Stop();
  picture->gameObject()->SetActive(false);
}

Routine BoosterTool::Choose(bool (*acceptable)(const Slot*)) {
  HidePicture(Picture());
  co_await WaitForQuietBoard(quietHold);
  // Cleared after the wait, so the slot from an earlier use cannot be accepted without a new tap.
  choice = {};
  while (true) {
    Shade(acceptable);
    if (PageIsCurrent() && Tapped()) choice = PointedSlot();
    // Tested every frame, not only after a tap: a slot refused at first is taken once its chip
    // passes. Before the first tap the choice is null, so `acceptable` must refuse null.
    if (acceptable(choice.Get())) break;
    co_await NextFrame{};
  }
  Unshade();
}

void BoosterTool::Shade(bool (*acceptable)(const Slot*)) {
  ContentAssistant* content = ContentAssistant::main;
  if (!content || !content->HasItem("ToolShade")) return;
  // Pieces move while the player chooses, so the shades follow each frame; each slot keeps its own.
  for (const auto& [key, slot] : Slot::all) {
    // A slot without a chip is never dimmed, even when the tool would refuse it.
    const bool dim = slot->GetChip() && !acceptable(slot);
    Transform* shade = slot->transform().Find("ToolShade");
    if (!shade && dim) {
      GameObject* go = content->GetItem("ToolShade");
      if (!go) return;
      go->SetName("ToolShade");
      go->transform.SetParent(&slot->transform(), false);
      go->transform.localPosition = Vector3::zero();
      shades_.emplace_back(go);
      shade = &go->transform;
    }
    if (shade) shade->gameObject()->SetActive(dim);
  }
}

void BoosterTool::Unshade() {
  for (const Ref<GameObject>& shade : shades_)
    if (GameObject* go = shade.Get()) go->SetActive(false);
  shades_.clear();
}

Routine BoosterTool::Finish() {
  // Held as a Ref because the picture may be destroyed during the wait; the loop then ends and
  // HidePicture gets null.
  Ref<Animation> picture(Picture());
  while (picture && picture->isPlaying()) co_await NextFrame{};
  HidePicture(picture.Get());
  // A page change asked for while a panel moves is dropped, so wait for the panels first.
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  // Checked after both waits, so a player who has moved to another page meanwhile is not pulled
  // back to the board.
  if (PageIsCurrent()) UIAssistant::main->ShowPage("Field");
}
