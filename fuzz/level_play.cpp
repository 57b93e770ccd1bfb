// Any level the reader accepts is built and played by the bot for 15 game seconds without a crash or a
// sanitizer report; a level that ends within them must also end clean (nothing of the board or its routines
// left). A run cut off mid-play is not checked for leftovers: tearing down a live board lets dying chips
// start their effects, which is what a scene change does too.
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
  BotRun run = PlayLevel(level, static_cast<uint32_t>(size), BotKind::Best, {}, 15.f);
  if (run.result != "stuck")
    for (const std::string& p : run.problems) FuzzFail(p);
  return 0;
}
