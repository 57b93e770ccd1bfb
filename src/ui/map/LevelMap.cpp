// The map's camera, its end stops and zoom range, and which locations exist.
#include "ui/map/LevelMap.h"

#include <algorithm>
#include <cmath>

#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "engine/app/Screen.h"
#include "engine/core/Time.h"
#include "progress/ProfileAssistant.h"
#include "ui/ScoreStarFromMemory.h"
#include "ui/UIAssistant.h"
#include "ui/map/LevelButton.h"
#include "ui/map/MapLocation.h"

namespace {
// Keeps a moving window of spawned locations under the map camera. Awake works out the zoom range
// and the level offsets that later lookups depend on, and OnEnable spawns a single location and
// puts the camera on the player's level. From then on Update reads input and glides with the
// remaining inertia; each Move shifts the camera within the end stops and notifies the spawned
// locations. ShowNextLocation and ShowPreviuosLocation extend the stack by joining connectors, and
// locationsList, keyed by location number, prevents a second live copy. OnDisable tears everything
// down.
float ScreenWidth() { return static_cast<float>(std::max(1, Screen::width)); }
float ScreenHeight() { return static_cast<float>(std::max(1, Screen::height)); }
}  // namespace

void LevelMap::Awake() {
  main = this;
  resizeSubscription_ = UIAssistant::onScreenResize.Subscribe(this, &LevelMap::UpdateMapParameters);
  UpdateMapParameters();
  spawnOffset *= std::max(ScreenWidth(), ScreenHeight());
  // Running totals: locations with 10, 12 and 8 levels give 0, 10, 22 and a final 30, which the
  // resize below drops so that indices match `locations`. A missing template counts as zero levels
  // but keeps its slot.
  locationLevelNumber.assign(1, 0);
  for (const Ref<MapLocation>& loc : locations) {
    const MapLocation* t = loc.Get();
    locationLevelNumber.push_back(locationLevelNumber.back() + (t ? t->GetLevelCount() : 0));
  }
  locationLevelNumber.resize(locations.size());
  pageSubscription_ = UIAssistant::onShowPage.Subscribe(this, &LevelMap::OnPageShown);
}

void LevelMap::Start() {
  for (size_t i = 0; i < locations.size(); i++)
    if (MapLocation* t = locations[i].Get()) t->number = static_cast<int32_t>(i);
}

// The notifications are static and outlive the map, so a subscription left behind would call into
// a destroyed object.
void LevelMap::OnDestroy() {
  UIAssistant::onScreenResize.Unsubscribe(resizeSubscription_);
  UIAssistant::onShowPage.Unsubscribe(pageSubscription_);
  if (main == this) main = nullptr;
}

void LevelMap::OnPageShown(const std::string& page) {
  if (page == "LevelList") UpdateMap();
  // A level started without the map (the next level, the first launch) still gets its location's picture.
  if (!LevelProfile::main) return;
  if (const MapLocation* loc = LocationTemplateFor(LevelProfile::main->level);
      loc && loc->background.sprite != FieldBackground::background.sprite)
    loc->ApplyBackground();
}

float LevelMap::CameraSize() const {
  const Camera* cam = mapCamera.Get();
  return cam ? cam->orthographicSize : camSizeMax;
}

void LevelMap::UpdateMapParameters() {
  // Half the view's height in world units when the artwork's width fills the screen. For mapSize
  // 1024 on a 1080 by 1920 screen this is about 9.1, which makes the view 10.24 units wide.
  camSizeMax = mapSize * ScreenHeight() * 0.5f / (ScreenWidth() * 100);
  // Capped so that the range given to the clamp in Zoom never inverts. On a wide 1920 by 1080
  // screen the maximum is only 2.88, so both limits coincide and zooming has no effect.
  camSizeMin = std::min(3.5f, camSizeMax);
  if (Camera* cam = mapCamera.Get()) {
    cam->orthographicSize = camSizeMax;
    // Fully zoomed out there is no room sideways.
    Vector3 p = cam->transform().localPosition;
    const GameObject* root = content.Get();
    p.x = root ? root->transform.position().x : 0;
    cam->transform().localPosition = p;
  }
}

// With offsets 0, 10 and 22, level 10 already gives index 1, although its button is in location 0;
// LocationTemplateFor compares strictly and gives location 0.
int LevelMap::LocationIndexFor(int level) const {
  int index = 0;
  for (size_t i = 0; i < locationLevelNumber.size(); i++)
    if (locationLevelNumber[i] <= level) index = static_cast<int>(i);
  return index;
}

const MapLocation* LevelMap::LocationTemplateFor(int level) const {
  // The button of level n sits in the last location whose levels below are fewer than n.
  for (size_t i = locations.size(); i-- > 0;)
    if (locationLevelNumber[i] < level) {
      const MapLocation* t = locations[i].Get();
      // The count check matters for the topmost location: with 8 levels above offset 22, level 31
      // is past the end and gives null.
      return t && level <= locationLevelNumber[i] + t->GetLevelCount() ? t : nullptr;
    }
  return nullptr;
}

MapLocation* LevelMap::Spawn(int index, Vector3 at) {
  const MapLocation* t = index >= 0 && index < static_cast<int>(locations.size()) ? locations[index].Get() : nullptr;
  GameObject* root = content.Get();
  if (!t || !root) return nullptr;
  GameObject* copy = GameObject::Instantiate(t->gameObject(), &root->transform);
  copy->transform.SetPosition(at);
  copy->transform.localScale = {1, 1, 1};
  copy->SetName(t->gameObject()->name());
  MapLocation* loc = copy->GetComponent<MapLocation>();
  // The number must be set before AddLocation, which uses it as the key.
  if (loc) loc->number = index;
  copy->SetActive(true);
  // Listed at once rather than at its start step a frame later, so the list never misses a spawned
  // location and nothing spawns a second copy of it meanwhile.
  AddLocation(loc);
  return loc;
}

void LevelMap::OnEnable() {
  GameObject* root = content.Get();
  if (root) root->SetActive(true);
  if (Camera* cam = mapCamera.Get()) cam->gameObject()->SetActive(true);
  // Destruction waits for the frame's end: what is going already counts as gone.
  if (!root) return;
  // A child that is still alive means the map is already populated, so neither the locations nor
  // the camera are touched.
  for (int i = 0; i < root->transform.childCount(); i++)
    if (!root->transform.GetChild(i)->gameObject()->IsDestroyed()) return;
  const UserProfile* profile = ProfileAssistant::main ? ProfileAssistant::main->local_profile.get() : nullptr;
  // The level being played takes precedence over the player's progress; without either the map
  // opens at level 1.
  const int level = LevelProfile::main ? LevelProfile::main->level : profile ? profile->current_level : 1;
  const int index = LocationIndexFor(level);
  MapLocation* loc = Spawn(index, root->transform.position());
  Camera* cam = mapCamera.Get();
  if (!loc || !cam) return;
  // On the level itself rather than the location's middle: a location is about a screen tall, so its
  // middle can leave the level off screen (the last level of a location opens the one above, where it
  // is not). The end stops apply from the first move.
  float y = (loc->previousLocationConnector->transform.position().y +
             loc->nextLocationConnector->transform.position().y) / 2;
  // The location below is tried as well because a location's last level opens the next one. For
  // level 10 with offsets 0 and 10, index 1 gives slot -1 and is skipped, then index 0 gives slot
  // 9, its tenth button.
  for (int k : {index, index - 1}) {
    const MapLocation* t = k >= 0 ? locations[static_cast<size_t>(k)].Get() : nullptr;
    const Transform* buttons = t ? t->transform().Find(MapLocation::buttonsName) : nullptr;
    const int slot = level - locationLevelNumber[static_cast<size_t>(k < 0 ? 0 : k)] - 1;
    if (!buttons || slot < 0 || slot >= buttons->childCount()) continue;
    // The template's own layout, placed as the spawned copy, or the one below it, will be.
    float origin = root->transform.position().y;
    // Works out where the lower location will land once its top joint meets this one's bottom
    // joint, the same alignment ShowPreviuosLocation performs. With the joints at local heights 5
    // and -5, its origin lies 10 below.
    if (k < index && t->nextLocationConnector)
      origin += loc->previousLocationConnector->transform.localPosition.y - t->nextLocationConnector->transform.localPosition.y;
    y = origin + buttons->localPosition.y + buttons->GetChild(slot)->localPosition.y;
    break;
  }
  Vector3 p = cam->transform().localPosition;
  p.y = y;
  cam->transform().localPosition = p;
}

void LevelMap::OnDisable() {
  for (auto& [number, ref] : locationsList)
    if (MapLocation* loc = ref.Get()) GameObject::Destroy(loc->gameObject());
  locationsList.clear();
  // Leftover inertia or an open drag would otherwise carry on when the map is next enabled.
  inertion = {};
  drag = false;
  if (GameObject* root = content.Get()) {
    for (int i = 0; i < root->transform.childCount(); i++) GameObject::Destroy(root->transform.GetChild(i)->gameObject());
    root->SetActive(false);
  }
  if (Camera* cam = mapCamera.Get()) cam->gameObject()->SetActive(false);
}

void LevelMap::Update() {
  Nativation();
  // While dragging, the navigation code has already moved the map this frame and inertia must not
  // fade.
  if (drag) return;
  Move(inertion);
  const float length = inertion.magnitude();
  const float next = length - Time::unscaledDeltaTime * friction;
  // Shortens the vector and keeps its direction: 8 pixels at friction 10 become 7.8 after a 0.02
  // second frame. The first branch also catches zero length, which would otherwise be divided by.
  inertion = next <= 0 ? Vector2{} : inertion * (next / length);
}

float LevelMap::ScreenY(const Transform& t) const {
  const Camera* cam = mapCamera.Get();
  return cam ? cam->WorldToScreenPoint(t.position()).y : 0;
}

int LevelMap::IsVisible(const Transform& o) const {
  const float y = ScreenY(o);
  if (y < -spawnOffset) return 1;
  if (y >= ScreenHeight() + spawnOffset) return -1;
  return 0;
}

// Takes the shift in screen pixels; the camera moves the opposite way, so the map follows the
// finger. The end stops apply only while the first or last location is spawned.
void LevelMap::Move(Vector2 delta) {
  Camera* cam = mapCamera.Get();
  if (!cam) return;
  auto spawned = [this](int number) -> MapLocation* {
    auto found = locationsList.find(number);
    return found == locationsList.end() ? nullptr : found->second.Get();
  };
  if (MapLocation* first = spawned(0); first && first->previousLocationConnector) {
    const float y0 = ScreenY(first->previousLocationConnector->transform);
    // The bottom edge may not rise above the screen's lower border. If it is at -30 and the shift
    // is 50, the shift is cut to 30 and the glide stops. The top edge is treated likewise against
    // the screen height.
    if (delta.y + y0 >= 0) {
      inertion = {};
      delta.y = -y0;
    }
  }
  if (MapLocation* last = spawned(static_cast<int>(locations.size()) - 1); last && last->nextLocationConnector) {
    const float y1 = ScreenY(last->nextLocationConnector->transform);
    if (delta.y + y1 <= ScreenHeight()) {
      inertion = {};
      delta.y = ScreenHeight() - y1;
    }
  }
  const float size = cam->orthographicSize;
  // Sideways room is half the artwork's width minus half the view's width. With mapSize 1024 it is
  // 0 at full zoom-out and 2.56 units when the size is half the maximum.
  const float h = camSizeMax > 0 ? (camSizeMax - size) * mapSize / (camSizeMax * 200) : 0;
  const float centre = content ? content->transform.position().x : 0;
  Vector3 p = cam->transform().localPosition;
  // The orthographic size is half the view's height, so this is world units per pixel: size 9.6 on
  // 1920 pixels gives 0.01.
  const float scale = 2 * size / ScreenHeight();
  p.x = std::clamp(p.x - delta.x * scale, centre - h, centre + h);
  p.y -= delta.y * scale;
  cam->transform().localPosition = p;

  // Iterating over a copy keeps the loop valid if a callback adds or removes list entries.
  scratch_.clear();
  for (auto& [number, ref] : locationsList)
    if (MapLocation* loc = ref.Get()) scratch_.push_back(loc);
  for (MapLocation* loc : scratch_) loc->OnPositionChanged();
}

// Positive values zoom out, in size units per second. The camera's sideways limit is not reapplied
// here but by the next Move.
void LevelMap::Zoom(float z) {
  Camera* cam = mapCamera.Get();
  if (!cam) return;
  cam->orthographicSize = std::clamp(cam->orthographicSize + Time::unscaledDeltaTime * z, camSizeMin, camSizeMax);
}

void LevelMap::AddLocation(MapLocation* loc) {
  if (loc) locationsList[loc->number] = loc;
}

void LevelMap::RemoveLocation(MapLocation* loc) {
  if (!loc) return;
  auto found = locationsList.find(loc->number);
  // The identity check keeps an old copy from removing a newer one listed under the same number.
  if (found != locationsList.end() && found->second == loc) locationsList.erase(found);
}

MapLocation* LevelMap::ShowNextLocation(MapLocation* loc) {
  const int k = loc->number + 1;
  if (k < 0 || k >= static_cast<int>(locations.size())) return nullptr;
  // An entry whose object is gone falls through to Spawn, which overwrites it.
  if (auto found = locationsList.find(k); found != locationsList.end() && found->second) return found->second.Get();
  return Spawn(k, loc->nextLocationConnector ? loc->nextLocationConnector->transform.position() : Vector3{});
}

MapLocation* LevelMap::ShowPreviuosLocation(MapLocation* loc) {
  const int k = loc->number - 1;
  if (k < 0 || k >= static_cast<int>(locations.size())) return nullptr;
  if (auto found = locationsList.find(k); found != locationsList.end() && found->second) return found->second.Get();
  MapLocation* copy =
      Spawn(k, loc->previousLocationConnector ? loc->previousLocationConnector->transform.position() : Vector3{});
  if (copy && copy->nextLocationConnector) {
    // Its top joint meets this location's bottom joint.
    const Vector3 offset = copy->nextLocationConnector->transform.position() - copy->transform().position();
    copy->transform().SetPosition(copy->transform().position() - offset);
  }
  return copy;
}

void LevelMap::UpdateMap() {
  int earned = 0;
  for (LevelButton* button : Scene::FindObjectsOfType<LevelButton>()) button->Initialize();
  // Summed over the level table instead of the buttons, because most of the map may not be
  // spawned. Thirty levels make a total of 90.
  for (const auto& [number, level] : Level::all) earned += ScoreStarFromMemory::HowManyStars(number);
  if (Text* label = starsLabel.Get())
    label->text = std::to_string(earned) + " / " + std::to_string(3 * Level::all.size());
}
