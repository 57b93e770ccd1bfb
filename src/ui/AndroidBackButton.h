// The back key (Escape on the desktop, the phone's back key): each page with a way back carries this
// beside the button that is that way, and a press of the key clicks it. Only the topmost such button on
// screen answers a press, so a popup over the map closes without the map asking to quit as well; and the
// press waits while a panel moves, since a page change then would be dropped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class AndroidBackButton : public Component {
 public:
  Ref<Button> button;  // the button on the same object

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // The button the next press would click: the shown, interactable one drawn over all others; null
  // when none is on screen.
  static AndroidBackButton* Topmost();
};
