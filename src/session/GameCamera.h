// The field camera: fits the whole board into the space the play screen's display and tool band leave
// (HudLayout), flies in from above when a level starts and back up when it ends, and reframes at once
// when the screen changes size during play.
#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class GameCamera : public Component {
 public:
  static inline GameCamera* main = nullptr;
  // Ten units above the board, where flights start and end.
  static constexpr Vector3 hiddenPosition{0, 10, -10};

  // The framing offset in units of the camera size (x also scaled by the screen's aspect).
  Vector3 playingPosition;
  Ref<Camera> cam;
  // The board is shown: set as the show flight starts, cleared as the hide flight starts.
  bool playing = false;

  void Awake() override;
  void OnDestroy() override;

  void OnScreenResize();
  // The size that fits the current board into the free space of the current screen; 0 without a board.
  float GetTargetSize() const;
  void ShowField();
  void HideField();
  Routine ShowFieldRoutine();
  Routine HideFieldRoutine();

 private:
  // Where the camera shows the board for a size s.
  Vector3 PlayingPositionFor(float s) const;
  // Eases from `from` to `to` in real time, so it also runs while the game clock stands. Ends early when
  // the camera goes meanwhile.
  static Routine Fly(Ref<GameCamera> self, Vector3 from, Vector3 to);
};
