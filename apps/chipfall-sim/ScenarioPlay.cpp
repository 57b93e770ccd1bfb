// Playing a parsed scenario: a fresh scene, a seeded generator, actions stepped frame by frame.
#include <algorithm>

#include "Scenario.h"
#include "SimSession.h"
#include "board/Level.h"
#include "engine/clock/Clock.h"
#include "engine/core/Log.h"
#include "progress/QuorleStoreAssistant.h"

namespace {
using json = nlohmann::json;

bool Apply(SimSession& session, const ScenarioAction& a, json& snapshots, std::string& error) {
  const json& fields = a.fields;
  // A recorded action happens on the frame it was recorded at; earlier frames are stepped first.
  if (fields.contains("atFrame")) session.Frames(std::max(0L, fields["atFrame"].get<long>() - session.frames()));
  if (a.kind == "frames") {
    session.Frames(fields["n"].get<int>());
  } else if (a.kind == "seconds") {
    session.Seconds(fields["t"].get<float>());
  } else if (a.kind == "snapshot") {
    snapshots.push_back(session.Snapshot(fields.value("label", "")));
  } else if (a.kind == "start") {
    return session.Start(error);
  } else if (a.kind == "idle") {
    session.Idle(fields.value("timeout", 60.f));
  } else if (a.kind == "call") {
    SimSession::Call(fields["name"].get<std::string>());
  } else if (a.kind == "loadLevel") {
    Level::LoadLevel(fields["n"].get<int>());
  } else if (a.kind == "advanceClock") {
    if (Clock::IsFixed()) Clock::Advance(fields["seconds"].get<double>());
  } else if (a.kind == "swap") {
    // A cell without a chip is a fact of the run, not a scenario error: the snapshot shows the board.
    if (!SimSession::Swap(fields["x"], fields["y"], SideFromName(fields["side"]))) Log::Write("swap: no chip at the cell");
  } else if (a.kind == "tap") {
    if (!session.Tap(fields["x"], fields["y"], fields.value("touch", false))) Log::Write("tap: the cell is not on the board");
  } else if (a.kind == "booster") {
    if (!SimSession::PressBooster(fields["item"])) Log::Write("booster: no button of that item is shown");
  } else if (a.kind == "purchase") {
    // A refusal is the game's answer, logged by the store and seen in the snapshot, not a scenario error.
    QuorleStoreAssistant::Purchase(fields["seeds"].get<int>(), fields["item"].get<std::string>(), fields["count"].get<int>());
  } else if (a.kind == "drag") {
    Vector2 by{fields["by"][0].get<float>(), fields["by"][1].get<float>()};
    if (!session.Drag(fields["cell"][0], fields["cell"][1], by, fields.value("touch", false)))
      Log::Write("drag: the cell is not on the board");
  }
  return true;
}
}  // namespace

bool PlayScenario(const Scenario& scenario, json& out, std::string& error) {
  SimSession session(scenario);
  json snapshots = json::array();
  for (const ScenarioAction& a : scenario.actions)
    if (!Apply(session, a, snapshots, error)) return false;
  out["snapshots"] = snapshots;
  out["frames"] = session.frames();
  out["wallSeconds"] = session.wallSeconds();
  return true;
}
