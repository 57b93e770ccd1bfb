// What the three page tools (spoon, finger, hand) share: they run while their page is shown, wait for a
// board at rest and the player's choice, act with their picture over the chosen cell, then go back to the
// board. Leaving the page before the tool acts spends nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Animation;
class GameObject;
class Slot;

class BoosterTool : public Component {
 public:
  static constexpr float quietHold = 0.1f;  // game seconds the board must rest before a choice counts

  std::string page;  // the page that carries the tool; it acts only while that page is current

  // Switches the board's own swipe input on or off, when there is one.
  static void TurnController(bool on);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The tool's use, started each time its page is shown.
  virtual Routine Run() = 0;
  virtual Animation* Picture() const = 0;
  // The spoon and the finger take taps and switch the swipes off; the hand keeps them.
  virtual bool TakesTaps() const { return true; }
  // Called when the page is left, however that happens.
  virtual void Released() {}

  bool PageIsCurrent() const;
  // The common start: the picture hidden, a quiet board, then taps until the last tapped slot is one the
  // tool may act on (`choice`). A tap elsewhere changes the choice; only a new tap does.
  // Meanwhile the pieces the tool cannot act on lie under a shade (the template "ToolShade", where there is one).
  Routine Choose(bool (*acceptable)(const Slot*));
  Ref<Slot> choice;
  // The primary button went down, or the first touch ended, this frame, and not over an interface control
  // (the page's own Cancel button lies over the board on small screens).
  static bool Tapped();
  // The slot under the pointer, or null.
  static Slot* PointedSlot();
  static void ShowPicture(Animation* picture, Vector3 at, float rotation = 0);
  static void HidePicture(Animation* picture);
  // Waits for the picture's clip to end, hides it and shows the board again.
  Routine Finish();

 private:
  void Shade(bool (*acceptable)(const Slot*));
  void Unshade();
  std::vector<Ref<GameObject>> shades_;
};
