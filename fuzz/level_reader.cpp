// Any bytes as a level file: the reader never crashes, and an accepted level written back reads back the same.
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "board/LevelFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::echo = false;
  LevelProfile level;
  std::vector<std::string> errors;
  if (!ParseLevelText(FuzzText(data, size), "fuzz.json", level, errors)) return 0;
  nlohmann::json written = LevelToJson(level);
  LevelProfile again;
  errors.clear();
  if (!ParseLevel(written, "written.json", again, errors))
    FuzzFail("an accepted level does not read back from what it writes: " + (errors.empty() ? "" : errors[0]));
  if (LevelToJson(again) != written) FuzzFail("a level written twice differs");
  return 0;
}
