// The store's memory, loading with recovery of damaged files, and atomic saving.
#include "engine/storage/KeyValueStore.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/StoreFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
using Value = StoreValue;
constexpr size_t problemsLogged = 20;  // a badly broken file must not flood the log

struct Store {
  std::map<std::string, Value> values;
  std::vector<std::pair<std::string, std::string>> others;  // a newer build's top-level members, kept as read
  fs::path path;             // empty in memory mode
  bool dirty = false;        // changed since the last successful write
  bool writable = true;      // false while a damaged file that could not be moved aside sits at `path`
  bool saveFailing = false;  // said once; quiet until a save succeeds again
};

Store& State() {
  static Store store;
  return store;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Texts must be UTF-8 to be written as JSON; bad bytes become U+FFFD so memory matches what a reload gives.
std::optional<std::string> RepairedUtf8(const std::string& text) {
  try {
    (void)Json(text).dump();
    return std::nullopt;
  } catch (const Json::type_error&) {
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
  }
}

// Reads the whole file; nullopt with `error` set when it cannot be read.
std::optional<std::string> ReadFile(const fs::path& path, std::string& error) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = ErrnoText("could not be opened");
    return std::nullopt;
  }
  std::string text;
  char buffer[8192];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = ErrnoText("could not be read");
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Temporary file beside the target, written and synced, then renamed over it: a crash at any point leaves
// either the old file or the new one, never a mix. Returns the failure, or nullopt.
std::optional<std::string> WriteAtomically(const fs::path& path, const std::string& text) {
  fs::path folder = path.parent_path();
  std::error_code ec;
  if (!folder.empty()) {
    fs::create_directories(folder, ec);
    if (ec) return "could not create the folder " + Quoted(folder) + ": " + ec.message();
  }
  fs::path temporary = path;
  temporary += ".tmp";
  int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "could not create " + Quoted(temporary) + ": " + std::strerror(errno);
  std::optional<std::string> failure;
  if (!WriteAll(fd, text)) {
    failure = ErrnoText("could not write the temporary file");
  } else if (fsync(fd) != 0) {
    failure = ErrnoText("could not flush the temporary file");
  }
  if (close(fd) != 0 && !failure) failure = ErrnoText("could not close the temporary file");
  if (!failure && rename(temporary.c_str(), path.c_str()) != 0) failure = ErrnoText("could not replace the file");
  if (failure) {
    unlink(temporary.c_str());
    return failure;
  }
  // The rename itself is durable only once the folder is synced; the data is safe either way.
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return std::nullopt;
}

// The first free "<name><suffix><n>", so an earlier copy is never replaced.
fs::path FreeAside(const fs::path& path, const std::string& suffix, int& n) {
  for (;; ++n) {
    fs::path aside = path;
    aside += suffix + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) return aside;
  }
}

// Moves a damaged file aside; nullopt when it could not be moved.
std::optional<fs::path> MoveAside(const fs::path& path) {
  int n = 1;
  fs::path aside = FreeAside(path, ".damaged-", n);
  if (rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
  return aside;
}

// Copies the file's text aside, leaving the file in place; the failure, or nullopt.
std::optional<std::string> CopyAside(const fs::path& path, const std::string& suffix, const std::string& text,
                                     fs::path& aside) {
  for (int n = 1;; ++n) {
    aside = FreeAside(path, suffix, n);
    int fd = open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 && errno == EEXIST) continue;  // taken in the meantime
    if (fd < 0) return ErrnoText("could not create the copy");
    std::optional<std::string> failure;
    if (!WriteAll(fd, text) || fsync(fd) != 0) failure = ErrnoText("could not write the copy");
    close(fd);
    if (failure) unlink(aside.c_str());
    return failure;
  }
}

void LogProblems(const Store& store, const std::vector<std::string>& problems) {
  for (size_t i = 0; i < problems.size() && i < problemsLogged; ++i)
    Log::Write("KeyValueStore: " + Quoted(store.path) + ": " + problems[i]);
  if (problems.size() > problemsLogged)
    Log::Write("KeyValueStore: " + Quoted(store.path) + ": and " + std::to_string(problems.size() - problemsLogged) +
               " more problems");
}

bool SaveNow(Store& store);

void Load(Store& store) {
  std::error_code ec;
  if (fs::symlink_status(store.path, ec).type() == fs::file_type::not_found) return;
  std::string problem;
  if (auto text = ReadFile(store.path, problem)) {
    StoreFileContent content = ReadStoreFile(*text);
    if (content.problems.empty() && !content.newerVersion) {
      store.values = std::move(content.values);
      store.others = std::move(content.others);
      return;
    }
    if (content.AnythingRead()) {
      // Keep what could be read and copy the file as it was, so what could not be read is not lost either;
      // then write a sound file at once, so the next start does not copy the same damage again.
      LogProblems(store, content.problems);
      const bool newer = content.problems.empty();
      fs::path aside;
      std::string start = "KeyValueStore: " + Quoted(store.path);
      if (auto failure = CopyAside(store.path, newer ? ".newer-" : ".damaged-", *text, aside)) {
        store.writable = false;
        Log::Write(start + ": " + *failure + " (" + Quoted(aside) +
                   "), so the file stays as it is and this run keeps its changes in memory only");
      } else if (newer) {
        Log::Write(start + " was written by a newer build (format version " + std::to_string(*content.newerVersion) +
                   "); read what this build knows, copied the file to " + Quoted(aside) +
                   " and saved it in version " + std::to_string(StoreFileContent::formatVersion));
      } else {
        Log::Write(start + ": kept the " + std::to_string(content.values.size()) +
                   " readable entries, copied the file as it was to " + Quoted(aside) + " and saved a sound one");
      }
      store.values = std::move(content.values);
      store.others = std::move(content.others);
      store.dirty = true;
      SaveNow(store);
      return;
    }
    problem = content.problems.front();
    if (content.problems.size() > 1) problem += "; and " + std::to_string(content.problems.size() - 1) + " more";
  }
  store.values.clear();
  std::string what = "KeyValueStore: " + Quoted(store.path) + " is damaged or unreadable (" + problem + ")";
  if (auto aside = MoveAside(store.path)) {
    Log::Write(what + "; moved it to " + Quoted(*aside) + " and started with an empty store");
  } else {
    store.writable = false;
    Log::Write(what + " and could not be moved aside (" + std::strerror(errno) +
               "); started with an empty store that is kept in memory only, so the file stays as it is");
  }
}

// Tries a file in the store's folder, so a folder that cannot be written is said at start, once, and not at
// every save that follows.
void CheckWritable(Store& store) {
  fs::path folder = store.path.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  fs::path probe = store.path;
  probe += ".probe-" + std::to_string(getpid());
  int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    close(fd);
    unlink(probe.c_str());
    return;
  }
  std::string why = ec ? ec.message() : std::strerror(errno);
  Log::Write("KeyValueStore: the folder " + Quoted(folder.empty() ? fs::path(".") : folder) +
             " cannot be written (" + why + "); progress made in this run is kept only until the game closes");
  store.saveFailing = true;
}

bool SaveNow(Store& store) {
  if (store.path.empty()) return true;
  if (!store.writable) return false;
  if (!store.dirty) return true;
  if (auto failure = WriteAtomically(store.path, WriteStoreFile(store.values, store.others))) {
    if (!store.saveFailing)
      Log::Write("KeyValueStore: saving " + Quoted(store.path) + " failed (" + *failure +
                 "); the previous file is unchanged and the changes are kept in memory; "
                 "later failures are not logged until a save succeeds");
    store.saveFailing = true;
    return false;
  }
  if (store.saveFailing) Log::Write("KeyValueStore: saving " + Quoted(store.path) + " works again");
  store.saveFailing = false;
  store.dirty = false;
  return true;
}

void Changed() { State().dirty = true; }
}  // namespace

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
  if (auto repaired = RepairedUtf8(value)) {
    Log::Write("KeyValueStore: the text for \"" + key + "\" is not valid UTF-8; stored it with the bad bytes replaced");
    State().values[key] = *repaired;
  } else {
    State().values[key] = value;
  }
  Changed();
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto it = State().values.find(key);
  if (it == State().values.end()) return defaultValue;
  const auto* text = std::get_if<std::string>(&it->second);
  return text ? *text : defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
  State().values[key] = value;
  Changed();
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
  auto it = State().values.find(key);
  if (it == State().values.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

bool KeyValueStore::HasKey(const std::string& key) { return State().values.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  if (State().values.erase(key) > 0) Changed();
}

void KeyValueStore::DeleteAll() {
  State().values.clear();
  State().others.clear();
  Changed();
}

bool KeyValueStore::Save() { return SaveNow(State()); }

void KeyValueStore::UseMemory() {
  Save();
  State() = Store{};
}

void KeyValueStore::UseFile(const fs::path& path) {
  Save();
  State() = Store{};
  State().path = path;
  Load(State());
  if (State().writable && !State().saveFailing) CheckWritable(State());
}

fs::path KeyValueStore::FilePath() { return State().path; }

std::vector<StoreEntry> KeyValueStore::Entries() {
  std::vector<StoreEntry> entries;
  for (const auto& [key, value] : State().values) {
    StoreEntry entry;
    entry.key = key;
    if (const auto* text = std::get_if<std::string>(&value)) {
      entry.text = *text;
    } else {
      entry.kind = StoreValueKind::Integer;
      entry.integer = std::get<int>(value);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

fs::path KeyValueStore::DefaultDataPath() {
  fs::path base;
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
      const passwd* user = getpwuid(getuid());
      home = user ? user->pw_dir : ".";
    }
    base = fs::path(home) / ".local" / "share";
  }
  return base / "chipfall" / "store.json";
}
