// chipfall-sim run SCENARIO.json: plays a scenario headless and prints one JSON document.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Commands.h"
#include "Scenario.h"

// Reads the one file named on the command line, parses it, plays it, and prints the document only
// after the last action, so standard output holds a whole result or nothing. A failure while
// playing returns the same bad-input code as an unreadable or invalid file.
int RunCommand(const Args& args) {
  if (args.size() != 1) {
    std::fprintf(stderr, "usage: chipfall-sim run SCENARIO.json\n");
    return kExitBadInput;
  }
  std::ifstream in(args[0], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", args[0].c_str());
    return kExitBadInput;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  Scenario scenario;
  if (!ParseScenario(text.str(), args[0], scenario, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitBadInput;
  }
  nlohmann::json out;
  if (!PlayScenario(scenario, out, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitBadInput;
  }
  std::printf("%s\n", out.dump(1).c_str());
  return kExitOk;
}
