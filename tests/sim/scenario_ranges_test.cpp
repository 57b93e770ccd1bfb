// Scenario numbers the runner could not turn into frames, seconds or cells are refused with the field and its
// range, and a hostile scenario file gets a message instead of a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "SimRunner.h"

using json = nlohmann::json;

namespace {

// Exit code and the message on stderr of `chipfall-sim run` on the scenario text.
std::pair<int, std::string> RunText(const std::string& text) {
  std::filesystem::path file = TempSimFile("ranges");
  // The temporary stream closes at the end of this statement, so the whole text is written before
  // the program opens the file.
  std::ofstream(file) << text;
  // The order of the redirections matters: stderr is pointed at the pipe first, then stdout alone
  // goes to /dev/null. The other way round, both would be discarded and err would stay empty.
  std::string line = std::string(CHIPFALL_SIM_PATH) + " run '" + file.string() + "' 2>&1 >/dev/null";
  std::string err;
  int code = -1;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) err.append(buffer, n);
    int status = pclose(pipe);
    // A run killed by a signal gives -1, or 128 plus the signal number when the shell reports it,
    // so a crash cannot pass for an expected 0 or 2.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::remove(file);
  return {code, err};
}

json Action(json action) { return {{"actions", json::array({std::move(action)})}}; }

}  // namespace

TEST(ScenarioRanges, NumbersOutsideWhatTheRunnerCountsAreNamedWithTheirRange) {
  // Several values would look valid if cut to 32 bits: 4294967297 is 2^32 + 1 and would become
  // level 1, 4294967296 would become cell 0, and 4294967356 an offset of 60 minutes. The range
  // check has to see the full number.
  const std::pair<json, std::string> cases[] = {
      {Action({{"do", "frames"}, {"n", 1e30}}),
       "actions[0].n: must be a whole number from 0 to 10000000 frames, found 1e+30"},
      {Action({{"do", "frames"}, {"n", 2.5}}), "actions[0].n: must be a whole number from 0 to 10000000 frames, found 2.5"},
      {Action({{"do", "snapshot"}, {"atFrame", 9223372036854775808ull}}),
       "actions[0].atFrame: must be a whole number from 0 to 10000000 frames, found 9223372036854775808"},
      {Action({{"do", "seconds"}, {"t", 1e30}}), "actions[0].t: must be a number from 0 to 100000 seconds, found 1e+30"},
      {Action({{"do", "idle"}, {"timeout", 1e6}}),
       "actions[0].timeout: must be a number from 0 to 100000 seconds, found 1000000.0"},
      {Action({{"do", "advanceClock"}, {"seconds", 1e30}}),
       "actions[0].seconds: must be a number from 0 to 1000000000 seconds, found 1e+30"},
      {Action({{"do", "loadLevel"}, {"n", 4294967297ll}}),
       "actions[0].n: must be a whole number from 0 to 999 (a level number), found 4294967297"},
      {Action({{"do", "swap"}, {"x", 12}, {"y", 0}, {"side", "Top"}}),
       "actions[0].x: must be a whole number from 0 to 11 (a column of the board), found 12"},
      {Action({{"do", "drag"}, {"cell", {0, 4294967296ll}}, {"by", {0, 10}}}),
       "actions[0].cell: must be a whole number from 0 to 11 (a cell of the board), found 4294967296"},
      {Action({{"do", "drag"}, {"cell", {0, 0}}, {"by", {1e30, 10}}}),
       "actions[0].by: must be a number from -100000 to 100000 pixels, found 1e+30"},
      {{{"seed", 1099511627776ull}}, "seed: must be a whole number from 0 to 4294967295, found 1099511627776"},
      {{{"store", {{"Mute", 4294967296ll}}}}, "store.Mute: must be a text or a whole number from -2147483648 to 2147483647"},
      {{{"clock", {{"local", "2027-01-04 12:00:00"}, {"offsetMinutes", 4294967356ll}}}},
       "clock.offsetMinutes: must be a whole number of minutes within 14 hours"},
      {{{"screen", {1080, 4294967296ll}}}, "screen: must be [width, height] in whole pixels from 1 to 16384"},
  };
  for (const auto& [scenario, message] : cases) {
    auto [code, err] = RunText(scenario.dump());
    EXPECT_EQ(code, 2) << scenario.dump();
    // The leading ": " ties the match to the start of the field path, so "seed: ..." is not found
    // inside a longer path such as "level.seed: ...".
    EXPECT_NE(err.find(": " + message), std::string::npos) << scenario.dump() << "\n" << err;
  }
}

TEST(ScenarioRanges, TheEndsOfEachRangeAreAccepted) {
  // Column 11 and cell (11, 11) lie outside this 3 x 3 level and must still be accepted: the range
  // is the fixed 0 to 11, not the size of the level at hand.
  json scenario = {{"seed", 4294967295ull},
                   {"level", {{"width", 3}, {"height", 3}}},
                   {"screen", {1, 16384}},
                   {"actions",
                    {{{"do", "swap"}, {"x", 11}, {"y", 0}, {"side", "Top"}, {"atFrame", 0}},
                     {{"do", "drag"}, {"cell", {11, 11}}, {"by", {-100000, 100000}}},
                     {{"do", "loadLevel"}, {"n", 999}},
                     {{"do", "seconds"}, {"t", 0.5}}}}};
  auto [code, err] = RunText(scenario.dump());
  EXPECT_EQ(code, 0) << err;
}

TEST(ScenarioRanges, HostileFilesGetOneMessage) {
  // The brackets balance, so the text is well-formed JSON and only its content can be refused.
  auto [deepCode, deep] = RunText("{\"level\": " + std::string(70000, '[') + std::string(70000, ']') + "}");
  EXPECT_EQ(deepCode, 2);
  EXPECT_NE(deep.find("nested deeper than 32"), std::string::npos) << deep.substr(0, 300);
  EXPECT_EQ(std::count(deep.begin(), deep.end(), '\n'), 1) << deep.substr(0, 300);

  // Written as raw text because a json object holds each key once, so dump() could not produce the
  // repeated "n". The second value is also out of range, yet the repetition is what must be
  // reported.
  auto [twiceCode, twice] = RunText(R"({"seed": 1, "actions": [{"do": "frames", "n": 1, "n": 1e30}]})");
  EXPECT_EQ(twiceCode, 2);
  EXPECT_NE(twice.find("actions[0].n: given twice"), std::string::npos) << twice;
}
