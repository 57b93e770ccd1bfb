// Jelly: layers under a slot's chip, one removed per hit; a jelly level is won once none is left. It also
// tells move evaluation what a cell is worth.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Animation;
class Slot;
class SpriteRenderer;

class Jelly : public Component {
 public:
  int level = 1;  // layers left
  std::vector<std::string> sprites;  // level n shows entry n - 1
  SpriteRenderer* sr = nullptr;
  bool destroying = false;
  Animation* anim = nullptr;
  std::string crush_effect;  // template of the splash left where it goes
  // The jelly that keeps the value map current; the next one to get a frame takes over when it goes.
  static inline Ref<Jelly> main;
  // Slot value for move evaluation in development mode, by the slot's handle, so an entry of a removed
  // board never answers for a new slot.
  static inline std::unordered_map<uint64_t, int> jelly_potentials;
  static inline bool need_to_update_potentials = false;

  // Jelly pieces on the board, going ones included until they are gone.
  static int Count();
  // The slot's worth to a jelly level: 100 with jelly, 0 without; in development mode graded by the
  // distance to the nearest jelly.
  static int GetPotention(Slot* slot);
  // Rebuilds the graded map; only in development mode (elsewhere the map is not used).
  static void UpdatePotentials();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One hit: one layer less, and the jelly goes with its last layer.
  void JellyCrush();
  Routine UpdatePotentialsRoutine();
  Routine DestroyingRoutine();

 private:
  void ShowLevel();
  // Wobbles out of step with the other jellies on the board.
  void Wobble();
};
