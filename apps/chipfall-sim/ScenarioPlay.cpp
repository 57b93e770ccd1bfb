// Playing a parsed scenario: a fresh scene, a seeded generator, actions stepped frame by frame.
#include <chrono>
#include <functional>
#include <memory>

#include "Scenario.h"
#include "Snapshot.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/clock/Clock.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "session/SessionAssistant.h"

namespace {
using json = nlohmann::json;
HeadlessSettings SettingsFor(const Scenario& s) {
  HeadlessSettings settings;
  settings.width = s.screenWidth;
  settings.height = s.screenHeight;
  settings.seed = s.seed;
  return settings;
}

class Player {
 public:
  explicit Player(const Scenario& s) : scenario_(s), backend_(SettingsFor(s)) {}

  bool Run(json& out, std::string& error) {
    auto wallStart = std::chrono::steady_clock::now();
    Log::echo = false;
    Log::StartCapture();
    PrepareStoreAndClock();
    GameSceneOptions options;
    for (const LevelProfile& level : scenario_.levels) options.levels.push_back(std::make_shared<LevelProfile>(level));
    BuildGameScene(options);
    // A player acts once the game has started: the profile is loaded and the first page is up.
    Until([] { return ProfileAssistant::main && ProfileAssistant::main->local_profile; }, 1);
    json snapshots = json::array();
    for (const ScenarioAction& a : scenario_.actions) {
      if (a.kind == "frames") {
        Frames(a.spec["n"].get<int>());
      } else if (a.kind == "seconds") {
        Seconds(a.spec["t"].get<float>());
      } else if (a.kind == "snapshot") {
        snapshots.push_back(Snapshot(a.spec.value("label", "")));
      } else if (a.kind == "start") {
        if (!Start(error)) return false;
      } else if (a.kind == "idle") {
        Idle(a.spec.value("timeout", 60.f));
      } else if (a.kind == "call") {
        Call(a.spec["name"].get<std::string>());
      } else if (a.kind == "loadLevel") {
        Level::LoadLevel(a.spec["n"].get<int>());
      } else if (a.kind == "advanceClock") {
        if (Clock::IsFixed()) Clock::Advance(a.spec["seconds"].get<double>());
      }
    }
    out["snapshots"] = snapshots;
    out["frames"] = frames_;
    out["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Scene::Teardown();
    Log::StopCapture();
    Clock::UseSystem();
    KeyValueStore::UseMemory();
    return true;
  }

 private:
  void Frames(int n) {
    backend_.StepFrames(n);
    frames_ += n;
  }
  void Seconds(float t) { Frames(backend_.FramesIn(t)); }

  void PrepareStoreAndClock() {
    KeyValueStore::UseMemory();
    for (auto& [key, value] : scenario_.store.items()) {
      if (value.is_string())
        KeyValueStore::SetString(key, value.get<std::string>());
      else
        KeyValueStore::SetInt(key, value.get<int>());
    }
    if (scenario_.fixedClock) Clock::SetFixed(scenario_.clockUtc, scenario_.clockOffsetSeconds);
  }

  // The buttons of the pages, as a player presses them.
  static void Call(const std::string& name) {
    SessionAssistant* s = SessionAssistant::main;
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

  // Makes level 1 current and starts it as the level's start button does, until the session plays.
  // The level loaded last (loadLevel, or the first-launch start of level 1), else level 1.
  bool Start(std::string& error) {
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

  // Until the board has been idle for more than 0.5 s of game time. Bounded in frames as well, so a
  // stopped game clock cannot hold the run.
  void Idle(float timeout) {
    float held = 0;
    Until(
        [&] {
          const SessionAssistant* s = SessionAssistant::main;
          held = s && s->CanIWait() ? held + Time::deltaTime : 0;
          return held > 0.5f;
        },
        timeout);
  }

  void Until(const std::function<bool()>& done, float seconds) {
    int limit = backend_.FramesIn(seconds);
    for (int i = 0; i < limit; ++i) {
      Frames(1);
      if (done()) return;
    }
    timedOut_ = true;
  }

  json Snapshot(const std::string& label) {
    json s;
    s["label"] = label;
    s["frame"] = frames_;
    s["time"] = Time::time;
    if (timedOut_) s["timeout"] = true;
    timedOut_ = false;
    s["page"] = PageJson();
    s["session"] = SessionJson();
    s["cells"] = CellsJson();
    s["counts"] = CountsJson();
    s["store"] = StoreJson();
    s["lives"] = LivesJson();
    s["sounds"] = backend_.audio.NamesSince(soundMark_);
    soundMark_ = backend_.audio.Mark();
    s["log"] = Log::TakeCaptured();
    return s;
  }

  const Scenario& scenario_;
  HeadlessBackend backend_;
  size_t soundMark_ = 0;
  bool timedOut_ = false;
  long frames_ = 0;
};
}  // namespace

bool PlayScenario(const Scenario& scenario, json& out, std::string& error) {
  Player player(scenario);
  return player.Run(out, error);
}
