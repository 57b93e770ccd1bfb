// Playing a parsed scenario: a fresh scene, a seeded generator, actions stepped frame by frame.
#include <chrono>

#include "Scenario.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {
using json = nlohmann::json;
constexpr float kFrame = 1.f / 60;

class Player {
 public:
  explicit Player(const Scenario& s) : scenario_(s) {}

  bool Run(json& out, std::string& error) {
    auto wallStart = std::chrono::steady_clock::now();
    Log::echo = false;
    Log::StartCapture();
    Random::InitState(scenario_.seed);
    Screen::width = scenario_.screenWidth;
    Screen::height = scenario_.screenHeight;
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
    for (int i = 0; i < n; ++i) {
      Scene::Step(kFrame);
      ++frames_;
    }
  }
  void Seconds(float t) { Frames(static_cast<int>(t / kFrame + 0.5f)); }

  json Snapshot(const std::string& label) {
    json s;
    s["label"] = label;
    s["frame"] = frames_;
    s["time"] = Time::time;
    s["log"] = Log::TakeCaptured();
    return s;
  }

  const Scenario& scenario_;
  long frames_ = 0;
};
}  // namespace

bool PlayScenario(const Scenario& scenario, json& out, std::string& error) {
  Player player(scenario);
  return player.Run(out, error);
}
