// Runs the chipfall-sim binary on a scenario written to a temporary file and reads its JSON output.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

struct SimResult {
  int exitCode = -1;
  std::string out;  // stdout
  nlohmann::json json;  // parsed stdout, null when it was not JSON
};

// Runs `chipfall-sim ARGS` (ARGS already quoted for the shell), stderr discarded.
inline SimResult RunSimArgs(const std::string& args) {
  std::string line = std::string(CHIPFALL_SIM_PATH) + " " + args + " 2>/dev/null";
  SimResult result;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  result.json = nlohmann::json::parse(result.out, nullptr, false);
  if (result.json.is_discarded()) result.json = nullptr;
  return result;
}

// A file name in the temporary folder, unique to this process.
inline std::filesystem::path TempSimFile(const std::string& stem) {
  static int counter = 0;
  return std::filesystem::temp_directory_path() /
         ("chipfall-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".json");
}

inline SimResult RunSim(const std::string& command, const nlohmann::json& scenario) {
  std::filesystem::path file = TempSimFile("scenario");
  std::ofstream(file) << scenario.dump();
  SimResult result = RunSimArgs(command + " '" + file.string() + "'");
  std::filesystem::remove(file);
  return result;
}
