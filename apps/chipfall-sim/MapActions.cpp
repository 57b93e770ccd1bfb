// Gestures on the level map for scenarios, and what a snapshot reports of the map.
#include "MapActions.h"

#include <algorithm>
#include <cmath>

#include "SimSession.h"
#include "engine/core/Scene.h"
#include "ui/ScoreStarFromMemory.h"
#include "ui/map/LevelButton.h"
#include "ui/map/LevelMap.h"
#include "ui/map/MapLocation.h"

namespace {
using json = nlohmann::json;

// The limits are repeated as numbers in the messages of GestureValueProblem, so change both
// together.
constexpr size_t maxPathPoints = 1000;
constexpr size_t maxFingers = 10;

bool IsPath(const json& j) {
  if (!j.is_array() || j.empty() || j.size() > maxPathPoints) return false;
  for (const json& p : j)
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) return false;
  return true;
}

// Frames for each segment of a path: the whole gesture over `frames`, at least one frame a segment.
std::vector<int> SegmentFrames(size_t segments, int frames) {
  // Ten frames over three segments give 3, 3 and 4: the last segment takes the remainder. Two
  // frames over five segments are raised to five, one each.
  std::vector<int> out(segments, 0);
  // A path of one point has no segments; leaving here avoids dividing by zero and calling back()
  // on an empty list.
  if (segments == 0) return out;
  const int total = std::max(frames, static_cast<int>(segments));
  for (size_t i = 0; i < segments; i++) out[i] = total / static_cast<int>(segments);
  out.back() += total % static_cast<int>(segments);
  return out;
}
}  // namespace

// The returned text is a description of the wanted value, to be put after words such as "must be".
std::optional<std::string> GestureValueProblem(const std::string& key, const json& value) {
  if (key == "path") return IsPath(value) ? "" : "a list of 1 to 1000 screen points [x, y]";
  if (key == "paths") {
    bool ok = value.is_array() && !value.empty() && value.size() <= maxFingers &&
              std::all_of(value.begin(), value.end(), IsPath);
    return ok ? "" : "a list of 1 to 10 paths, each a list of screen points [x, y]";
  }
  if (key == "delta")
    return value.is_number() && std::isfinite(value.get<double>()) && std::abs(value.get<double>()) <= 100
               ? ""
               : "a number of wheel notches between -100 and 100";
  return std::nullopt;
}

// The path must have passed GestureValueProblem; get<float> throws on a value that is not a
// number.
std::vector<Vector2> PathPoints(const json& path) {
  std::vector<Vector2> points;
  for (const json& p : path) points.push_back({p[0].get<float>(), p[1].get<float>()});
  return points;
}

// The path needs at least one point, since front() and size() - 1 rely on it. A single point
// becomes a press and release with no move between, whatever `seconds` says.
void SimSession::Pointer(const std::vector<Vector2>& path, float seconds) {
  ScriptedInput& input = backend_.input;
  input.Press(PointerKind::Mouse, path.front());
  const std::vector<int> frames = SegmentFrames(path.size() - 1, backend_.FramesIn(seconds));
  for (size_t i = 1; i < path.size(); i++) input.MoveTo(PointerKind::Mouse, path[i], frames[i - 1]);
  input.Release(PointerKind::Mouse);
  Frames(input.remainingFrames());
}

void SimSession::Touches(const std::vector<std::vector<Vector2>>& paths, float seconds) {
  ScriptedInput& input = backend_.input;
  const int total = backend_.FramesIn(seconds);
  // Every finger goes down on the coming frame, moves along its own path and lifts at the same time.
  int longest = 0;
  // One duration is shared by all fingers: the requested frames, or more when a path has more
  // segments than that. With 10 frames and paths of 2 and 15 points it is 14, so the first finger
  // spreads its one segment over 14 frames and the second spends one frame on each of its 14.
  for (const std::vector<Vector2>& path : paths)
    longest = std::max(longest, std::max(total, static_cast<int>(path.size()) - 1));
  for (size_t f = 0; f < paths.size(); f++) {
    const std::vector<Vector2>& path = paths[f];
    const int finger = static_cast<int>(f);
    // At(0) goes back to the start of the script for each finger; without it the fingers would act
    // one after another instead of together.
    input.At(0).Press(PointerKind::Touch, path.front(), finger);
    const std::vector<int> frames = SegmentFrames(path.size() - 1, longest);
    for (size_t i = 1; i < path.size(); i++) input.MoveTo(PointerKind::Touch, path[i], frames[i - 1], finger);
    // A finger that stays put has no moves to queue, so it waits out the same time as the others.
    if (path.size() == 1) input.Wait(longest);
  }
  // Releases are placed at one common frame after the moves, so no finger lifts early.
  for (size_t f = 0; f < paths.size(); f++) input.At(longest + 1).Release(PointerKind::Touch, static_cast<int>(f));
  Frames(input.remainingFrames());
}

void SimSession::Wheel(float delta) {
  backend_.input.Scroll({0, delta});
  Frames(backend_.input.remainingFrames());
}

json MapJson() {
  const LevelMap* map = LevelMap::main;
  const Camera* camera = map ? map->mapCamera.Get() : nullptr;
  // The null result becomes a JSON null in the snapshot. The map is tested before its game object
  // is touched.
  if (!map || !camera || !map->gameObject()->activeInHierarchy()) return nullptr;
  json out;
  const Vector3 p = camera->transform().position();
  out["camera"] = {p.x, p.y};
  out["halfHeight"] = camera->orthographicSize;
  json numbers = json::array();
  for (const auto& [number, loc] : map->locationsList) numbers.push_back(number);
  out["locations"] = numbers;
  std::vector<const LevelButton*> buttons;
  for (const LevelButton* b : Scene::FindObjectsOfType<LevelButton>())
    if (!b->gameObject()->IsDestroyed()) buttons.push_back(b);
  // Sorting by level keeps the snapshot independent of the order in which the scene returns its
  // buttons.
  std::sort(buttons.begin(), buttons.end(), [](const LevelButton* a, const LevelButton* b) { return a->level < b->level; });
  json list = json::array();
  for (const LevelButton* b : buttons) {
    // A locked button reports 0 stars without looking up the stored score.
    const bool locked = b->IsLocked();
    list.push_back({{"level", b->level}, {"locked", locked},
                    {"stars", locked ? 0 : ScoreStarFromMemory::HowManyStars(b->level)}});
  }
  out["buttons"] = list;
  return out;
}
