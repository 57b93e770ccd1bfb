// Any bytes as the saved store: loading never crashes, the profile reads, and what is written then loads back
// to the very same entries.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/UserProfileUtils.h"

namespace {
namespace fs = std::filesystem;

bool SameEntries(const std::vector<StoreEntry>& a, const std::vector<StoreEntry>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].key != b[i].key || a[i].kind != b[i].kind || a[i].text != b[i].text || a[i].integer != b[i].integer)
      return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Log::echo = false;
  // One folder a process, emptied every run, so set-aside copies cannot pile up.
  static const fs::path dir = fs::temp_directory_path() / ("chipfall-fuzz-store-" + std::to_string(getpid()));
  KeyValueStore::UseMemory();
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "store.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  KeyValueStore::UseFile(file);
  UserProfile profile = UserProfileUtils::ReadProfileFromDevice();
  if (!UserProfileUtils::WriteProfileOnDevice(profile)) FuzzFail("the profile could not be written");
  std::vector<StoreEntry> written = KeyValueStore::Entries();

  KeyValueStore::UseMemory();
  KeyValueStore::UseFile(file);
  if (!SameEntries(written, KeyValueStore::Entries())) FuzzFail("the written store loads back different");
  UserProfile again = UserProfileUtils::ReadProfileFromDevice();
  if (again.current_level != profile.current_level || again.ToString() != profile.ToString()) FuzzFail("the current level changed on reload");
  KeyValueStore::UseMemory();
  return 0;
}
