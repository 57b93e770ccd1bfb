// The level map: a tall scrolling painting of locations stacked bottom to top, seen through its own
// orthographic camera. Only the locations near the screen exist; they are spawned and destroyed as the
// map scrolls. It scrolls by drag with inertia, zooms by pinch or wheel, and a tap on a level button
// sends it "OnClick".
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class MapLocation;

class LevelMap : public Component {
 public:
  static inline LevelMap* main = nullptr;

  float mapSize = 1024;  // artwork pixels across; at full zoom-out mapSize / 100 world units fill the width
  Ref<Camera> mapCamera;
  float spawnOffset = 0.1f;  // a share of the longer screen side until creation, pixels after
  Ref<GameObject> content;   // parent of every spawned location
  float friction = 10;       // pixels per frame of inertia lost per second
  std::vector<Ref<MapLocation>> locations;  // templates, bottom first
  std::map<int32_t, Ref<MapLocation>> locationsList;
  std::vector<int32_t> locationLevelNumber;  // levels in all locations below each one
  Vector2 inertion;                          // screen pixels per frame
  bool drag = false;
  std::array<Vector2, 2> lastPosition{};
  Vector3 clickInfo;  // where and when (real seconds) the drag began
  std::map<int, Vector2> touches;
  float camSizeMin = 0;
  float camSizeMax = 0;
  Ref<Text> starsLabel;  // the stars earned over every level, of the stars there are

  LevelMap() = default;
  // The authored parts, given before the creation step reads them.
  LevelMap(Ref<Camera> camera, Ref<GameObject> root, std::vector<Ref<MapLocation>> templates)
      : mapCamera(camera), content(root), locations(std::move(templates)) {}

  void Move(Vector2 delta);
  void Zoom(float z);
  // 1 below the screen's margin, -1 above it, 0 on screen or within the margin.
  int IsVisible(const Transform& o) const;
  void AddLocation(MapLocation* loc);
  void RemoveLocation(MapLocation* loc);
  MapLocation* ShowNextLocation(MapLocation* loc);
  MapLocation* ShowPreviuosLocation(MapLocation* loc);
  void UpdateMap();
  void UpdateMapParameters();
  // The index of the location that holds level `level` (the last level of a location opens the next one).
  int LocationIndexFor(int level) const;
  // The location the level's button sits in, by template; null past the map's end.
  const MapLocation* LocationTemplateFor(int level) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  // Navigation (LevelMapNavigation.cpp).
  void Nativation();
  void DesktopNatiovation();
  void MobileNavigation();
  void OnBeginDrag();
  void OnEndDrag();

 private:
  MapLocation* Spawn(int index, Vector3 at);
  float ScreenY(const Transform& t) const;
  float CameraSize() const;
  void OnPageShown(const std::string& page);

  bool dragByTouch_ = false;  // a drag begun by fingers ends when they lift, whatever the mouse does
  int resizeSubscription_ = -1;
  int pageSubscription_ = -1;
  std::vector<MapLocation*> scratch_;  // Move's copy of the spawned set, kept to save allocations
};
