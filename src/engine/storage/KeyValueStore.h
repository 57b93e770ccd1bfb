// The persistent key-value store of texts and integers, in memory or backed by a file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum class StoreValueKind { Text, Integer };

// One key with its value, for tools that list the whole store.
struct StoreEntry {
  std::string key;
  StoreValueKind kind = StoreValueKind::Text;
  std::string text;  // when kind is Text
  int integer = 0;   // when kind is Integer
};

// A key holds a text or an integer; reading it as the other kind gives the default, and setting it as the
// other kind replaces it. Texts are UTF-8.
//
// Writes reach the disk only in Save(): the setters change memory and mark the store as changed. Switching
// to another store (UseMemory, UseFile) saves pending changes first, so they are not dropped on the way.
class KeyValueStore {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Writes the file when something changed since the last write; true when the file is up to date (and
  // always in memory mode). A failed write leaves the previous file intact, memory keeps the changes and the
  // next Save tries again; it is logged once, and again only after a save has worked.
  static bool Save();

  // An empty in-memory store: the default, used headless and in tests.
  static void UseMemory();
  // Loads the file now. A missing file gives an empty store. Each entry is read on its own: one that cannot
  // be read is logged and left out, the file is copied to "<name>.damaged-<n>" (never over an earlier copy)
  // and a sound file is saved at once; a file of a newer format is read the same way and copied to
  // "<name>.newer-<n>". A file with nothing readable is moved aside and the store starts empty. A folder that
  // cannot be written is said here, once.
  static void UseFile(const std::filesystem::path& path);
  // The file backing the store; empty in memory mode.
  static std::filesystem::path FilePath();

  // Every key with its value, ordered by key.
  static std::vector<StoreEntry> Entries();

  // $XDG_DATA_HOME/chipfall/store.json, or ~/.local/share/chipfall/store.json.
  static std::filesystem::path DefaultDataPath();
};
