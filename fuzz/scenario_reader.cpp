// Any bytes as a scenario file: the reader either accepts it or says what is wrong, and never crashes.
#include "FuzzSupport.h"
#include "Scenario.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::echo = false;
  Scenario scenario;
  std::string error;
  if (!ParseScenario(FuzzText(data, size), "fuzz.json", scenario, error) && error.empty())
    FuzzFail("a refused scenario came without a message");
  return 0;
}
