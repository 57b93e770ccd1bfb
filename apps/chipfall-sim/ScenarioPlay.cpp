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
    GameSceneOptions options;
    if (scenario_.hasLevel) options.levels.push_back(std::make_shared<LevelProfile>(scenario_.level));
    BuildGameScene(options);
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
      }
    }
    out["snapshots"] = snapshots;
    out["frames"] = frames_;
    out["wallSeconds"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Scene::Teardown();
    Log::StopCapture();
    return true;
  }

 private:
  void Frames(int n) {
    backend_.StepFrames(n);
    frames_ += n;
  }
  void Seconds(float t) { Frames(backend_.FramesIn(t)); }

  // Makes level 1 current and starts it as the level's start button does, until the session plays.
  bool Start(std::string& error) {
    auto level = Level::all.find(1);
    if (level == Level::all.end() || !FieldAssistant::main) {
      error = "\"start\" needs a level: give the scenario a level or levelFile";
      return false;
    }
    // As a player would: the game has started (profile loaded, first page up) before the level does.
    Until([] { return ProfileAssistant::main && ProfileAssistant::main->local_profile; }, 1);
    LevelProfile::main = level->second;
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
