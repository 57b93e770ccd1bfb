// One location of the level map: a tall piece of scenery with a joint at its bottom and at its top, and a
// "Buttons" child whose children are the slots of its level buttons. Spawned copies ask the map for their
// neighbours as their joints come near the screen and go away once they lie wholly beyond the margin.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "session/FieldBackground.h"

class MapLocation : public Component {
 public:
  static constexpr const char* nextConnectorName = "NextLocationConnector";
  static constexpr const char* previousConnectorName = "PreviousLocationConnector";
  static constexpr const char* buttonsName = "Buttons";

  // Found by name, so a copy of a template holds its own joints.
  Ref<GameObject> nextLocationConnector;
  Ref<GameObject> previousLocationConnector;
  int32_t number = 0;
  Ref<MapLocation> nextLocation;
  Ref<MapLocation> previousLocation;
  FieldBackground::Picture background;  // the board's background during this location's levels

  int GetLevelCount() const;
  void CreateButtons();
  void OnPositionChanged();
  void ApplyBackground() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  GameObject* Buttons() const;
};
