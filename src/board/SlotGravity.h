// A slot's share of the refill: each frame it hands its resting chip on to the empty slot it falls
// into, or slides it diagonally into a shadowed slot; and the shadows, the slots no generator feeds.
#pragma once

#include "board/Side.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Chip;
class Slot;
class SlotForChip;

class SlotGravity : public Component {
 public:
  Slot* slot = nullptr;  // same object
  SlotForChip* slotForChip = nullptr;
  Ref<Chip> chip;  // the chip the last reaction looked at
  Side gravityDirection = Side::Bottom;
  // The side chips fall in from; Null when no slot feeds this one. Set while linking, before walls.
  Side fallingDirection = Side::Null;
  // No straight fall from a generator reaches this slot, so chips may slide in diagonally.
  bool shadow() const { return shadow_.on(); }
  void SetShadow(bool on) { shadow_.Set(on); }
  // Whether any gravity component in existence is in shadow; on most levels none is.
  static bool AnyShadow() { return ShadowFlag::count() > 0; }

  void Awake() override;
  void OnEnable() override { Wake(); }
  // Disabled under a branch, which holds its chip.
  void Update() override { GravityReaction(); }
  // Steps again from the next frame on; see GravityReaction for when it sleeps.
  void Wake() { SetUpdateIdle(false); }

  // Passes the resting chip on; also the answer to "GravityReaction", sent by a chip arriving here.
  void GravityReaction();
  void SlideLeft();
  void SlideRight();

  // Recomputes every shadow of the board: after the walls are built and whenever a blocker goes.
  static void Reshading();

 private:
  // Counted over every gravity component there is, copies and destruction included, so a board without
  // shadows is known at once: its slides, run for every resting chip every frame, read no neighbour.
  class ShadowFlag {
   public:
    ShadowFlag() = default;
    ShadowFlag(const ShadowFlag& o) { Set(o.on_); }
    ShadowFlag& operator=(const ShadowFlag& o) {
      Set(o.on_);
      return *this;
    }
    ~ShadowFlag() { Set(false); }
    void Set(bool on) {
      count_ += static_cast<int>(on) - static_cast<int>(on_);
      on_ = on;
    }
    bool on() const { return on_; }
    static int count() { return count_; }

   private:
    bool on_ = false;
    static inline int count_ = 0;
  };

  void OnGravityReaction();
  void Slide(int turn);
  // Whether a slide towards `turn` would take the chip: a shadowed, empty slot with a way round.
  bool CanSlide(int turn) const;

  ShadowFlag shadow_;
};
