// The level validator as a program: shipped levels pass, a broken file is named with its problem.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "content/ContentDir.h"

namespace {
// Returns the exit code, or -1 when the pipe can't be opened or the program didn't exit normally.
// Stderr is merged into `out`, so problems are found whichever stream they are printed on. The
// path goes in single quotes and must not contain one.
int Validate(const std::string& path, std::string& out) {
  std::string line = std::string(CHIPFALL_SIM_PATH) + " validate '" + path + "' 2>&1";
  out.clear();
  FILE* pipe = popen(line.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Validate, ShippedLevelsAreValid) {
  std::string out;
  EXPECT_EQ(Validate(std::string(ContentDir()) + "/levels", out), 0) << out;
}

TEST(Validate, ABrokenLevelIsNamedAndFailsTheRun) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("chipfall-validate-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The size fits the two rows of three, which leaves the x in the second row, second column as
  // the problem: slot[1][1].
  std::ofstream(dir / "001.json") << R"({"width": 3, "height": 2, "layers": {"slot": ["###", "#x#"]}})";
  std::ofstream(dir / "002.json") << R"({"width": 4})";
  std::string out;
  // EXPECT rather than ASSERT, so a failure still reaches the removal of the folder below.
  EXPECT_EQ(Validate(dir.string(), out), 2);
  EXPECT_NE(out.find("001.json: layers.slot[1][1]"), std::string::npos) << out;
  EXPECT_EQ(out.find("002.json"), std::string::npos) << out;
  fs::remove_all(dir);
}
