// The stored layout of the player's record, and what the reader does with a value it cannot read: it logs one
// line naming the key, copies the stored value under "Damaged_" + key (never over an earlier, different copy),
// and goes on with what it could read. A value of the other kind that spells a sound one is simply read.
#include "progress/UserProfileUtils.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/clock/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace {
constexpr char entrySeparator = ';';
constexpr char fieldSeparator = ':';
constexpr size_t problemsListed = 5;  // a badly broken text must not flood the log

// Plain decimal digits with an optional leading "-", nothing else (no sign "+", no spaces), in range of T.
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

// A key holds exactly one kind; reading an integer key with two defaults tells which.
bool HoldsInteger(const std::string& key) {
  return KeyValueStore::HasKey(key) && KeyValueStore::GetInt(key, 0) == KeyValueStore::GetInt(key, 1);
}

bool HoldsText(const std::string& key) { return KeyValueStore::HasKey(key) && !HoldsInteger(key); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// What was wrong with one stored key while it was read; reported once, when the key is done.
class KeyProblems {
 public:
  explicit KeyProblems(std::string key) : key(std::move(key)) {}

  void Add(std::string problem) { problems.push_back(std::move(problem)); }

  // `outcome` says what the profile got instead.
  void Report(const std::string& outcome) const {
    if (problems.empty()) return;
    std::string line = "Profile: the stored " + Quoted(key) + " is damaged (";
    for (size_t i = 0; i < problems.size() && i < problemsListed; ++i) line += (i ? "; " : "") + problems[i];
    if (problems.size() > problemsListed)
      line += "; and " + std::to_string(problems.size() - problemsListed) + " more";
    std::string aside = FreeAside();
    line += "); " + outcome + ". The stored value is kept under " + Quoted(aside);
    Log::Write(line);
    if (HoldsInteger(key)) {
      KeyValueStore::SetInt(aside, KeyValueStore::GetInt(key));
    } else {
      KeyValueStore::SetString(aside, KeyValueStore::GetString(key));
    }
  }

  // The text under the key; an integer stored there reads as its decimal.
  std::string Text() const {
    if (HoldsInteger(key)) return std::to_string(KeyValueStore::GetInt(key));
    return KeyValueStore::GetString(key);
  }

  // The integer under the key; a text stored there reads when it is a plain decimal in 32 bits, else it
  // counts as damage and reads as absent.
  int Integer() {
    if (!HoldsText(key)) return KeyValueStore::GetInt(key);
    std::string text = KeyValueStore::GetString(key);
    int value = 0;
    if (ParseDecimal(text, value)) return value;
    Add("it holds the text " + Quoted(text) + " where an integer belongs");
    return 0;
  }

 private:
  // "Damaged_" + key, or with "-2", "-3"... when an earlier, different damage is kept there already.
  std::string FreeAside() const {
    const std::string base = UserProfileUtils::damagedPrefix + key;
    for (int n = 1;; ++n) {
      std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
      if (!KeyValueStore::HasKey(aside)) return aside;
      const bool same = HoldsInteger(key) ? HoldsInteger(aside) && KeyValueStore::GetInt(aside) == KeyValueStore::GetInt(key)
                                          : HoldsText(aside) && KeyValueStore::GetString(aside) == KeyValueStore::GetString(key);
      if (same) return aside;
    }
  }

  std::string key;
  std::vector<std::string> problems;
};

std::string ReadName() {
  KeyProblems problems(UserProfileUtils::nameKey);
  std::string name = problems.Text();
  problems.Report("the name is empty");
  return name;
}

int ReadCurrentLevel() {
  KeyProblems problems(UserProfileUtils::currentLevelKey);
  int level = problems.Integer();
  if (level < 0) {
    problems.Add("level " + std::to_string(level) + " is below 1");
    level = 0;
  }
  problems.Report("only level 1 is unlocked");
  return level == 0 ? 1 : level;
}

DateTime ReadDate(const char* key) {
  KeyProblems problems(key);
  std::string text = problems.Text();
  DateTime date;
  int64_t code = 0;
  if (text.empty()) {
    // absent: the zero date
  } else if (!ParseDecimal(text, code)) {
    problems.Add(Quoted(text) + " is not a decimal number");
  } else if (!DateTime::TryFromBinary(code, date)) {
    problems.Add(Quoted(text) + " names no date");
  }
  problems.Report("the date is the zero date");
  return date;
}

bool ParseKey(std::string_view text, std::string& key) {
  key = text;
  return true;
}

bool ParseKey(std::string_view text, int& key) { return ParseDecimal(text, key); }

// An item count: read into 0..UserProfile::itemCountMax, so a damaged count can neither be spent below zero nor
// overflow when added to. Digits beyond 64 bits are as huge as any.
bool ParseCount(std::string_view text, const std::string& id, int& count, KeyProblems& problems) {
  int64_t value = 0;
  if (!ParseDecimal(text, value)) {
    const bool negative = text.starts_with('-');
    std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    value = negative ? INT64_MIN : INT64_MAX;
  }
  count = static_cast<int>(std::clamp<int64_t>(value, 0, UserProfile::itemCountMax));
  if (count != value)
    problems.Add("the count of " + Quoted(id) + " is " + std::string(text) + ", read as " + std::to_string(count));
  return true;
}

// A level's best score; two stored for one level keep the better one.
bool ParseCount(std::string_view text, int, int& count, KeyProblems&) { return ParseDecimal(text, count); }
int Repeated(const std::string&, int, int later) { return later; }
int Repeated(int, int earlier, int later) { return std::max(earlier, later); }

void ReportUnknownIds(const EntryMap<std::string>& inventory) {
  std::string unknown;
  for (const auto& [id, count] : inventory)
    if (std::find(std::begin(ItemId::all), std::end(ItemId::all), id) == std::end(ItemId::all))
      unknown += " " + Quoted(id);
  if (!unknown.empty())
    Log::Write(std::string("Profile: the stored ") + Quoted(UserProfileUtils::inventoryKey) +
               " holds item ids this build does not know:" + unknown + "; they are kept as they are");
}

// Pieces "key:count" joined by ";". A piece that cannot be read is skipped; of a repeated key the inventory
// takes the later count and the scores the best.
template <class Key>
EntryMap<Key> ReadEntries(const char* storeKey) {
  KeyProblems problems(storeKey);
  std::string text = problems.Text();
  EntryMap<Key> entries;
  std::string_view rest = text;
  for (bool more = !text.empty(); more;) {
    size_t cut = rest.find(entrySeparator);
    std::string_view piece = rest.substr(0, cut);
    size_t colon = piece.find(fieldSeparator);
    std::string_view count = colon == std::string_view::npos ? "" : piece.substr(colon + 1);
    count = count.substr(0, count.find(fieldSeparator));  // fields after the second are ignored
    Key key{};
    int value = 0;
    if (piece.empty()) {
      problems.Add("an empty entry");
    } else if (colon == std::string_view::npos) {
      problems.Add("entry " + Quoted(piece) + " has no \":\"");
    } else if (!ParseKey(piece.substr(0, colon), key)) {
      problems.Add("entry " + Quoted(piece) + " has no level number");
    } else if (!ParseCount(count, key, value, problems)) {
      problems.Add("entry " + Quoted(piece) + " has no 32-bit count");
    } else if (const int* earlier = entries.Find(key)) {
      problems.Add("entry " + Quoted(piece) + " repeats its key");
      entries.Set(key, Repeated(key, *earlier, value));
    } else {
      entries.Set(key, value);
    }
    more = cut != std::string_view::npos;
    if (more) rest.remove_prefix(cut + 1);
  }
  problems.Report("kept the " + std::to_string(entries.size()) + " readable entries");
  return entries;
}

std::string KeyText(const std::string& key) { return key; }
std::string KeyText(int key) { return std::to_string(key); }

template <class Key>
std::string EntriesText(const EntryMap<Key>& entries, const char* storeKey) {
  std::string text;
  std::vector<std::string> unwritable;
  for (const auto& [key, count] : entries) {
    std::string name = KeyText(key);
    // Such an id would split into pieces that mean something else, so it is left out rather than written.
    if (name.find_first_of(";:") != std::string::npos) {
      unwritable.push_back(Quoted(name));
      continue;
    }
    if (!text.empty()) text += entrySeparator;
    text += name + fieldSeparator + std::to_string(count);
  }
  if (!unwritable.empty()) {
    std::string line = "Profile: " + Quoted(storeKey) + " leaves out the item ids";
    for (const std::string& id : unwritable) line += " " + id;
    Log::Write(line + ": an item id must not contain \";\" or \":\"");
  }
  return text;
}
}  // namespace

UserProfile UserProfileUtils::ReadProfileFromDevice() {
  UserProfile profile;
  profile.name = ReadName();
  profile.current_level = ReadCurrentLevel();
  profile.lastSave = ReadDate(lastSaveKey);
  profile.next_live_time = ReadDate(nextLiveTimeKey);
  profile.inventory = ReadEntries<std::string>(inventoryKey);
  ReportUnknownIds(profile.inventory);
  profile.score = ReadEntries<int>(scoreKey);
  return profile;
}

bool UserProfileUtils::WriteProfileOnDevice(UserProfile& profile) {
  KeyValueStore::SetString(nameKey, profile.name);
  KeyValueStore::SetInt(currentLevelKey, profile.current_level);
  profile.lastSave = Clock::UtcNow();
  KeyValueStore::SetString(lastSaveKey, DateCodeText(profile.lastSave));
  KeyValueStore::SetString(nextLiveTimeKey, DateCodeText(profile.next_live_time));
  KeyValueStore::SetString(inventoryKey, EntriesText(profile.inventory, inventoryKey));
  KeyValueStore::SetString(scoreKey, EntriesText(profile.score, scoreKey));
  return KeyValueStore::Save();
}

std::string UserProfileUtils::DateCodeText(DateTime value) { return std::to_string(value.ToBinary()); }
