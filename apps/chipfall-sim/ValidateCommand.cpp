// chipfall-sim validate PATH...: checks level files or folders, that they read and that they can end, and lists
// every problem.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Commands.h"
#include "board/LevelFile.h"
#include "board/LevelFileCheck.h"

namespace fs = std::filesystem;

// Checks each path in turn and gathers all problems in one list, so a bad file does not stop the
// rest. Problems go to stderr and the totals to stdout, and a single problem makes the exit code
// kExitBadInput.
int ValidateCommand(const Args& args) {
  if (args.empty()) {
    std::fprintf(stderr, "usage: chipfall-sim validate LEVEL_FOLDER_OR_FILE...\n");
    return kExitBadInput;
  }
  std::vector<std::string> errors;
  size_t good = 0;
  for (const std::string& path : args) {
    std::error_code ec;
    // The error_code form does not throw on a missing path; it returns false, and the path is then
    // tried as a file.
    if (fs::is_directory(path, ec)) {
      LevelLoadResult r = LoadLevelFolder(path);
      good += r.levels.size();
      errors.insert(errors.end(), r.errors.begin(), r.errors.end());
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      errors.push_back(path + ": cannot be read");
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    LevelProfile level;
    // The ending check runs only on a level that parsed, and both must pass for it to count.
    if (ParseLevelText(text.str(), path, level, errors) && CheckLevelCanEnd(level, path, errors)) ++good;
  }
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("%zu level(s) valid, %zu problem(s)\n", good, errors.size());
  return errors.empty() ? kExitOk : kExitBadInput;
}
