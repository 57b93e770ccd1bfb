// The shared run driver: scene set-up and teardown, frame stepping, player actions and snapshots.
#include "SimSession.h"

#include <chrono>
#include <memory>

#include "BotMove.h"
#include "Snapshot.h"
#include "board/Chip.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "boosters/BoosterButton.h"
#include "boosters/SUBoosterButton.h"
#include "content/GameScene.h"
#include "engine/camera/Camera.h"
#include "engine/clock/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "session/ControlAssistant.h"
#include "session/SessionAssistant.h"

namespace {
// Drives one headless run of the game. The constructor fills the store, sets up the clock, builds
// the scene and steps until a profile is loaded. Stepping goes through Frames, so frames_ keeps
// pace with the backend. Start and Idle wait through Until, which leaves timedOut_ set for the
// next Snapshot to report and clear. Drag and Tap queue pointer input and step it out, while Call
// and PressBooster step no frames, so their later effects need frames from the caller. The log,
// store, clock and `main` pointers are shared by the whole process, so two sessions must not
// overlap.
HeadlessSettings SettingsFor(const Scenario& s) {
  HeadlessSettings settings;
  settings.width = s.screenWidth;
  settings.height = s.screenHeight;
  settings.seed = s.seed;
  return settings;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

constexpr int kDragFrames = 6;
}  // namespace

// Compares the text with SideName of values 1 to 8, so the names need no second table here. The
// match is exact, letter case included.
Side SideFromName(const std::string& name) {
  for (int v = 1; v <= 8; ++v)
    if (SideName(static_cast<Side>(v)) == name) return static_cast<Side>(v);
  return Side::Null;
}

// Only a reference to the scenario is kept, so it must outlive the session. wallStart_ is
// initialised after backend_, so the wall time leaves out building the backend but includes
// building the scene.
SimSession::SimSession(const Scenario& s) : scenario_(s), backend_(SettingsFor(s)), wallStart_(Now()) {
  Log::echo = false;
  Log::StartCapture();
  KeyValueStore::UseMemory();
  // The store is filled before the scene is built, so objects that read it while starting find
  // these values. A value that is not a string is read as an int: 2.7 becomes 2, true becomes 1,
  // and null or a list throws.
  for (auto& [key, value] : scenario_.store.items()) {
    if (value.is_string())
      KeyValueStore::SetString(key, value.get<std::string>());
    else
      KeyValueStore::SetInt(key, value.get<int>());
  }
  if (scenario_.fixedClock) Clock::SetFixed(scenario_.clockUtc, scenario_.clockOffsetSeconds);
  GameSceneOptions options;
  // Each level is copied, so changes the game makes to a profile do not reach the scenario.
  for (const LevelProfile& level : scenario_.levels) options.levels.push_back(std::make_shared<LevelProfile>(level));
  BuildGameScene(options);
  // A player acts once the game has started: the profile is loaded and the first page is up.
  Until([] { return ProfileAssistant::main && ProfileAssistant::main->local_profile; }, 1);
}

// The scene goes first, so what its objects log or read from the clock while being destroyed still
// belongs to this run. backend_ is a member and outlives this body.
SimSession::~SimSession() {
  Scene::Teardown();
  Log::StopCapture();
  Clock::UseSystem();
  KeyValueStore::UseMemory();
}

double SimSession::wallSeconds() const { return Now() - wallStart_; }

void SimSession::Frames(int n) {
  backend_.StepFrames(n);
  frames_ += n;
}

// The condition is tested only after a frame, so one that already holds still costs a frame, and a
// limit of zero frames times out without a test.
bool SimSession::Until(const std::function<bool()>& done, float seconds) {
  int limit = backend_.FramesIn(seconds);
  for (int i = 0; i < limit; ++i) {
    Frames(1);
    if (done()) return true;
  }
  // Only Snapshot clears this mark, so an early timeout is still reported after later waits
  // succeed.
  timedOut_ = true;
  return false;
}

// Level 1 must be registered even when LevelProfile::main already holds another level. A session
// that is not playing after 60 seconds still returns true; only the timeout mark shows it.
bool SimSession::Start(std::string& error) {
  auto first = Level::all.find(1);
  if (first == Level::all.end() || !FieldAssistant::main) {
    error = "\"start\" needs a level: give the scenario a level, levelFile or levels";
    return false;
  }
  if (!LevelProfile::main) LevelProfile::main = first->second;
  FieldAssistant::main->StartLevel();
  Until([] { return SessionAssistant::main && SessionAssistant::main->isPlaying; }, 60);
  return true;
}

// Call this once per frame with the same `held`, because each call adds one deltaTime and a busy
// frame resets the total to zero. The test is strict: with frames of 0.25 and a hold of 0.5 the
// totals run 0.25, 0.5, 0.75, and the third call is the first to return true.
bool SimSession::BoardStill(float& held, float hold) {
  const SessionAssistant* s = SessionAssistant::main;
  held = s && s->CanIWait() ? held + Time::deltaTime : 0;
  return held > hold;
}

// Detection looks a moment after chips land, so the counters alone read idle while a match waits.
bool SimSession::NoMatchWaits() {
  const SessionAssistant* s = SessionAssistant::main;
  return s && !s->AnySolution();
}

// Bounded in frames as well as game time, so a stopped game clock cannot hold the run.
bool SimSession::Idle(float timeout, float hold) {
  // Lives outside the lambda to carry over between frames. A waiting match does not reset it, so
  // the match search is repeated each frame until the board moves or no match is left.
  float held = 0;
  return Until([&] { return BoardResting(held, hold); }, timeout);
}

void SimSession::Call(const std::string& name) {
  SessionAssistant* s = SessionAssistant::main;
  // Handled ahead of the session check because starting a level needs only the field assistant and
  // a chosen level. Other names do nothing without a session, and unknown names are ignored.
  if (name == "StarLevelButton") {
    if (FieldAssistant::main && LevelProfile::main) FieldAssistant::main->StartLevel();
    return;
  }
  if (!s) return;
  if (name == "AddExtraMoves") s->AddExtraMoves();
  else if (name == "AddExtraTime") s->AddExtraTime();
  else if (name == "Continue") s->Continue();
  else if (name == "RestartLevel") s->RestartLevel();
  else if (name == "PlayNextLevel") s->PlayNextLevel();
  else if (name == "Quit") s->Quit();
}

bool SimSession::Swap(int x, int y, Side side) { return SwapThroughInput(x, y, side); }

bool SimSession::Gesture(int x, int y, bool touch, const std::function<void(PointerKind, Vector2)>& queue) {
  Slot* slot = Slot::GetSlot(x, y);
  ControlAssistant* control = ControlAssistant::main;
  Camera* camera = control && control->controlCamera ? control->controlCamera.Get() : Camera::main();
  if (!slot || !control || !camera) return false;
  Vector3 at = camera->WorldToScreenPoint(slot->transform().position());
  // The control reads touches or the mouse by platform; the gesture picks the path it tests.
  bool mobile = control->isMobilePlatform;
  control->isMobilePlatform = touch;
  queue(touch ? PointerKind::Touch : PointerKind::Mouse, {at.x, at.y});
  // Steps as many frames as the input still has queued, so the platform flag stays switched until
  // the gesture has been played out.
  Frames(backend_.input.remainingFrames());
  // The stepped frames may have replaced the control, so the old pointer is written through only
  // while it is still the current one.
  if (ControlAssistant::main == control) control->isMobilePlatform = mobile;
  return true;
}

bool SimSession::Drag(int x, int y, Vector2 by, bool touch) {
  return Gesture(x, y, touch, [&](PointerKind kind, Vector2 at) { backend_.input.Drag(kind, at, by, kDragFrames); });
}

bool SimSession::Tap(int x, int y, bool touch) {
  return Gesture(x, y, touch, [&](PointerKind kind, Vector2 at) { backend_.input.Tap(kind, at); });
}

bool SimSession::PressBooster(const std::string& item) {
  for (BoosterButton* button : Scene::FindObjectsOfType<BoosterButton>())
    if (button->boosterItemId == item && button->gameObject()->activeInHierarchy()) {
      button->OnClick();
      return true;
    }
  for (SUBoosterButton* toggle : Scene::FindObjectsOfType<SUBoosterButton>())
    if (toggle->boosterItemId == item && toggle->gameObject()->activeInHierarchy()) {
      toggle->OnClick();
      return true;
    }
  return false;
}

size_t SimSession::RoutinesLeftOnceAllIsDestroyed() {
  // Iterates over a copy, since destroying a root may change the scene's own list.
  for (GameObject* root : std::vector<GameObject*>(Scene::Roots())) GameObject::Destroy(root);
  Frames(1);
  return Routines::RunningCount();
}

nlohmann::json SimSession::Snapshot(const std::string& label) {
  nlohmann::json s;
  s["label"] = label;
  s["frame"] = frames_;
  s["time"] = Time::time;
  if (timedOut_) s["timeout"] = true;
  timedOut_ = false;
  s["page"] = PageJson();
  s["session"] = SessionJson();
  s["cells"] = CellsJson();
  s["moves"] = MovesJson();
  s["counts"] = CountsJson();
  s["store"] = StoreJson();
  s["lives"] = LivesJson();
  s["bag"] = BagJson();
  s["inventory"] = InventoryJson();
  s["sounds"] = backend_.audio.NamesSince(soundMark_);
  // The mark moves only after the names are read, so each snapshot lists the sounds since the one
  // before.
  soundMark_ = backend_.audio.Mark();
  s["log"] = Log::TakeCaptured();
  return s;
}
