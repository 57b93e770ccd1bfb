// The store's memory, its JSON file format, loading with damaged-file recovery and atomic saving.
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

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {
// The file looks like {"version": 1, "entries": {"FirstPass": 1, "Profile_name": "Ann"}}: a JSON
// integer is an integer entry, a JSON string a text entry.
constexpr int formatVersion = 1;

using Value = std::variant<std::string, int>;

struct Store {
  std::map<std::string, Value> values;
  fs::path path;          // empty in memory mode
  bool dirty = false;     // changed since the last successful write
  bool writable = true;   // false while a damaged file that could not be moved aside sits at `path`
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

// Fills `values` from the file's text; returns what is wrong with it, or nullopt when it is sound.
std::optional<std::string> Parse(const std::string& text, std::map<std::string, Value>& values) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::parse_error& e) {
    return "not valid JSON at byte " + std::to_string(e.byte);
  }
  if (!root.is_object()) return "not a JSON object";
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return "no integer \"version\"";
  if (*version != formatVersion) return "format version " + version->dump() + " is not " + std::to_string(formatVersion);
  auto entries = root.find("entries");
  if (entries == root.end() || !entries->is_object()) return "no \"entries\" object";
  for (const auto& [key, value] : entries->items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
               value <= std::numeric_limits<int>::max()) {
      values[key] = value.get<int>();
    } else {
      return "entry \"" + key + "\" is " + value.dump() + ", neither a text nor a 32-bit integer";
    }
  }
  return std::nullopt;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  nlohmann::ordered_json root;  // keeps "version" first for a reader of the file
  root["version"] = formatVersion;
  auto& entries = root["entries"] = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    if (const auto* text = std::get_if<std::string>(&value)) {
      entries[key] = *text;
    } else {
      entries[key] = std::get<int>(value);
    }
  }
  return root.dump(2) + "\n";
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

// Moves a damaged file to the first free "<name>.damaged-<n>"; nullopt when it could not be moved.
std::optional<fs::path> SetAside(const fs::path& path) {
  for (int n = 1;; ++n) {
    fs::path aside = path;
    aside += ".damaged-" + std::to_string(n);
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    if (rename(path.c_str(), aside.c_str()) != 0) return std::nullopt;
    return aside;
  }
}

void Load(Store& store) {
  std::error_code ec;
  if (fs::symlink_status(store.path, ec).type() == fs::file_type::not_found) return;
  std::string problem;
  if (auto text = ReadFile(store.path, problem)) {
    auto damage = Parse(*text, store.values);
    if (!damage) return;
    problem = *damage;
  }
  store.values.clear();
  std::string what = "KeyValueStore: " + Quoted(store.path) + " is damaged or unreadable (" + problem + ")";
  if (auto aside = SetAside(store.path)) {
    Log::Write(what + "; moved it to " + Quoted(*aside) + " and started with an empty store");
  } else {
    store.writable = false;
    Log::Write(what + " and could not be moved aside (" + std::strerror(errno) +
               "); started with an empty store that is kept in memory only, so the file stays as it is");
  }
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
  Changed();
}

bool KeyValueStore::Save() {
  Store& store = State();
  if (store.path.empty()) return true;
  if (!store.writable) return false;
  if (!store.dirty) return true;
  if (auto failure = WriteAtomically(store.path, Serialize(store.values))) {
    Log::Write("KeyValueStore: saving " + Quoted(store.path) + " failed (" + *failure +
               "); the previous file is unchanged and the changes are kept in memory");
    return false;
  }
  store.dirty = false;
  return true;
}

void KeyValueStore::UseMemory() {
  Save();
  State() = Store{};
}

void KeyValueStore::UseFile(const fs::path& path) {
  Save();
  State() = Store{};
  State().path = path;
  Load(State());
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
