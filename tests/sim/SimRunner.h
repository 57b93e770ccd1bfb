// Runs the chipfall-sim binary on a scenario written to a temporary file and reads its JSON output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

struct SimResult {
  int exitCode = -1;
  std::string out;  // stdout
  nlohmann::json json;  // parsed stdout, null when it was not JSON
};

inline SimResult RunSim(const std::string& command, const nlohmann::json& scenario) {
  namespace fs = std::filesystem;
  static int counter = 0;
  fs::path file = fs::temp_directory_path() / ("chipfall-scenario-" + std::to_string(getpid()) + "-" +
                                               std::to_string(counter++) + ".json");
  std::ofstream(file) << scenario.dump();
  std::string line = std::string(CHIPFALL_SIM_PATH) + " " + command + " '" + file.string() + "' 2>/dev/null";
  SimResult result;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::remove(file);
  result.json = nlohmann::json::parse(result.out, nullptr, false);
  if (result.json.is_discarded()) result.json = nullptr;
  return result;
}
