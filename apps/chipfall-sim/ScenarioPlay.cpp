// Playing a parsed scenario: a fresh scene, a seeded generator, actions stepped frame by frame.
#include <chrono>

#include "Scenario.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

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
    json snapshots = json::array();
    for (const ScenarioAction& a : scenario_.actions) {
      if (a.kind == "frames") {
        Frames(a.spec["n"].get<int>());
      } else if (a.kind == "seconds") {
        Seconds(a.spec["t"].get<float>());
      } else if (a.kind == "snapshot") {
        snapshots.push_back(Snapshot(a.spec.value("label", "")));
      } else {
        error = "action \"" + a.kind + "\" needs the board, which this build does not have yet";
        return false;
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

  json Snapshot(const std::string& label) {
    json s;
    s["label"] = label;
    s["frame"] = frames_;
    s["time"] = Time::time;
    s["sounds"] = backend_.audio.NamesSince(soundMark_);
    soundMark_ = backend_.audio.Mark();
    s["log"] = Log::TakeCaptured();
    return s;
  }

  const Scenario& scenario_;
  HeadlessBackend backend_;
  size_t soundMark_ = 0;
  long frames_ = 0;
};
}  // namespace

bool PlayScenario(const Scenario& scenario, json& out, std::string& error) {
  Player player(scenario);
  return player.Run(out, error);
}
