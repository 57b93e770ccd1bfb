// Any level the reader accepts is built and played by the bot for 15 game seconds without a crash, a
// sanitizer report or a routine left on a destroyed object.
#include "Bot.h"
#include "FuzzSupport.h"
#include "board/LevelFile.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::echo = false;
  LevelProfile level;
  std::vector<std::string> errors;
  if (!ParseLevelText(FuzzText(data, size), "fuzz.json", level, errors)) return 0;
  level.level = 1;
  BotRun run = PlayLevel(level, static_cast<uint32_t>(size), BotKind::Best, 15.f);
  for (const std::string& p : run.problems)
    if (p.find("routine") != std::string::npos) FuzzFail(p);
  return 0;
}
