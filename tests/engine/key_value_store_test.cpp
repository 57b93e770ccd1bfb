// The key-value store: kinds and defaults, the file round trip, atomic saving and damaged-file recovery.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps every byte, so saved files can be compared exactly. A file that is missing or
// cannot be read gives an empty text.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what was there. The stream closes on return, so the store can read the text at once;
// the folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// A named function of two arguments, so that EXPECT_PRED2 can print both texts when the check
// fails.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A private folder per test, an empty in-memory store around it, and the log captured quietly.
class KeyValueStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // The test name and the process id keep tests that run side by side out of each other's
    // folders.
    folder = fs::path(testing::TempDir()) / ("chipfall-store-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    path = folder / "store.json";
    echo = Log::echo;
    Log::echo = false;
    Log::StartCapture();
    // Drops lines left from before, since tests count the captured lines exactly.
    Log::TakeCaptured();
  }
  void TearDown() override {
    // Switching stores saves pending changes and the store makes missing folders, so this must
    // come before the folder is removed, or the folder could come back.
    KeyValueStore::UseMemory();
    Log::StopCapture();
    Log::TakeCaptured();
    Log::echo = echo;
    fs::remove_all(folder);
  }
  // Reopens the file as the next run of the game would.
  void Reopen() {
    // Passing through memory drops the values held, so what is read next comes from the file.
    // Changes not yet saved are written on the way, so a test of Save must call it first.
    KeyValueStore::UseMemory();
    KeyValueStore::UseFile(path);
  }
  fs::path folder;
  // The file Reopen goes back to. Some tests point it elsewhere before they open the store.
  fs::path path;
  bool echo = true;
};

TEST_F(KeyValueStoreTest, AbsentKeysAndOtherKindsGiveTheDefault) {
  EXPECT_EQ(KeyValueStore::GetString("Profile_name"), "");
  EXPECT_EQ(KeyValueStore::GetString("Profile_name", "none"), "none");
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 0);
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass", 7), 7);
  // Asking with a default does not store it: after two such reads the key is still absent.
  EXPECT_FALSE(KeyValueStore::HasKey("FirstPass"));

  KeyValueStore::SetString("Profile_name", "42");
  KeyValueStore::SetInt("FirstPass", 1);
  EXPECT_EQ(KeyValueStore::GetString("Profile_name"), "42");
  EXPECT_EQ(KeyValueStore::GetInt("Profile_name", -1), -1);  // a text that looks numeric is still a text
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);
  EXPECT_EQ(KeyValueStore::GetString("FirstPass", "x"), "x");
  EXPECT_TRUE(KeyValueStore::HasKey("Profile_name"));

  // Setting the other kind replaces the value and its kind.
  KeyValueStore::SetInt("Profile_name", 5);
  EXPECT_EQ(KeyValueStore::GetInt("Profile_name"), 5);
  EXPECT_EQ(KeyValueStore::GetString("Profile_name", "gone"), "gone");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllForgetValues) {
  KeyValueStore::SetInt("Mute", 1);
  KeyValueStore::SetInt("Rated", 1);
  KeyValueStore::SetString("Profile_score", "1:4520");
  KeyValueStore::DeleteKey("Mute");
  // Deleting a key that was never set does nothing.
  KeyValueStore::DeleteKey("never-set");
  EXPECT_FALSE(KeyValueStore::HasKey("Mute"));
  EXPECT_EQ(KeyValueStore::GetInt("Rated"), 1);
  KeyValueStore::DeleteAll();
  EXPECT_TRUE(KeyValueStore::Entries().empty());
  EXPECT_EQ(KeyValueStore::GetString("Profile_score"), "");
}

TEST_F(KeyValueStoreTest, EntriesListEveryKeyWithItsKindInKeyOrder) {
  // Set in the order b, a, so that the listing a, b can only come from sorting by key.
  KeyValueStore::SetString("b", "text");
  KeyValueStore::SetInt("a", -3);
  auto entries = KeyValueStore::Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "a");
  EXPECT_EQ(entries[0].kind, StoreValueKind::Integer);
  EXPECT_EQ(entries[0].integer, -3);
  EXPECT_EQ(entries[1].key, "b");
  EXPECT_EQ(entries[1].kind, StoreValueKind::Text);
  EXPECT_EQ(entries[1].text, "text");
}

TEST_F(KeyValueStoreTest, FileRoundTripKeepsValuesAndKinds) {
  path = folder / "new" / "nested" / "store.json";  // the store creates missing folders
  KeyValueStore::UseFile(path);
  EXPECT_TRUE(KeyValueStore::Entries().empty());
  EXPECT_FALSE(fs::exists(path));  // nothing is written before Save

  // Characters that JSON must escape, the separators of the game's own texts, and letters of
  // several bytes.
  const std::string odd = "quote \" backslash \\ newline \n tab \t semicolon;colon: é ✓";
  KeyValueStore::SetString("Profile_name", odd);
  // An empty text is a value, not an absence: after reopening the key exists and the default
  // "absent" is not returned.
  KeyValueStore::SetString("Profile_inventory", "");
  // The kind must survive the file. Written as a bare number this would come back as an integer,
  // and GetInt would give -12 instead of the default 1.
  KeyValueStore::SetString("Numeric", "-12");
  KeyValueStore::SetInt("Profile_current_level", 9999);
  KeyValueStore::SetInt("Low", std::numeric_limits<int>::min());
  KeyValueStore::SetInt("High", std::numeric_limits<int>::max());
  ASSERT_TRUE(KeyValueStore::Save());

  Reopen();
  EXPECT_EQ(KeyValueStore::FilePath(), path);
  EXPECT_EQ(KeyValueStore::GetString("Profile_name"), odd);
  EXPECT_TRUE(KeyValueStore::HasKey("Profile_inventory"));
  EXPECT_EQ(KeyValueStore::GetString("Profile_inventory", "absent"), "");
  EXPECT_EQ(KeyValueStore::GetString("Numeric"), "-12");
  EXPECT_EQ(KeyValueStore::GetInt("Numeric", 1), 1);
  EXPECT_EQ(KeyValueStore::GetInt("Profile_current_level"), 9999);
  EXPECT_EQ(KeyValueStore::GetInt("Low"), std::numeric_limits<int>::min());
  EXPECT_EQ(KeyValueStore::GetInt("High"), std::numeric_limits<int>::max());
  EXPECT_EQ(KeyValueStore::Entries().size(), 6u);

  // Deleting everything is persisted too.
  KeyValueStore::DeleteAll();
  ASSERT_TRUE(KeyValueStore::Save());
  Reopen();
  EXPECT_TRUE(KeyValueStore::Entries().empty());
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(KeyValueStoreTest, SwitchingStoresSavesPendingChanges) {
  KeyValueStore::UseFile(path);
  KeyValueStore::SetInt("FirstPass", 1);
  // No Save is called here: the switch itself writes FirstPass to the file before memory mode
  // starts empty.
  KeyValueStore::UseMemory();
  EXPECT_FALSE(KeyValueStore::HasKey("FirstPass"));  // memory mode starts empty
  KeyValueStore::UseFile(path);
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);
}

TEST_F(KeyValueStoreTest, CrashDuringAWriteLeavesThePreviousContents) {
  KeyValueStore::UseFile(path);
  KeyValueStore::SetInt("Profile_current_level", 4);
  ASSERT_TRUE(KeyValueStore::Save());
  // A crash after the temporary file was partly written and before the rename leaves it behind.
  fs::path temporary = path;
  temporary += ".tmp";
  // The leftover holds the newer value 5 but is cut short. Opening must take 4 from the real file
  // and say nothing about the leftover.
  WriteText(temporary, "{\"version\": 1, \"entries\": {\"Profile_current_level\": 5");

  Reopen();
  EXPECT_EQ(KeyValueStore::GetInt("Profile_current_level"), 4);
  EXPECT_TRUE(Log::TakeCaptured().empty());
  // The next save has to get past the old temporary file and leave none behind.
  KeyValueStore::SetInt("Profile_current_level", 6);
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_FALSE(fs::exists(temporary));
  Reopen();
  EXPECT_EQ(KeyValueStore::GetInt("Profile_current_level"), 6);
}

TEST_F(KeyValueStoreTest, FailedWriteKeepsTheOldFileAndTheChangesInMemory) {
  KeyValueStore::UseFile(path);
  KeyValueStore::SetString("Profile_score", "1:4520");
  ASSERT_TRUE(KeyValueStore::Save());
  const std::string before = ReadText(path);

  // A folder where the temporary file must go makes every write fail.
  fs::path temporary = path;
  temporary += ".tmp";
  fs::create_directory(temporary);
  KeyValueStore::SetString("Profile_score", "1:4520;2:3900");
  EXPECT_FALSE(KeyValueStore::Save());
  auto lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], path.string());
  EXPECT_EQ(ReadText(path), before);
  // A failed save does not roll the value back, so a later save can still write it, as the end of
  // this test checks.
  EXPECT_EQ(KeyValueStore::GetString("Profile_score"), "1:4520;2:3900");
  // Every page change saves: the same failure is not said again and again.
  KeyValueStore::SetInt("Mute", 1);
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_TRUE(Log::TakeCaptured().empty());

  // The blocking folder is empty, so a plain remove is enough to let writes through again.
  fs::remove(temporary);
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);  // that it works again
  // Read with the JSON library rather than the store, to show that the change made while saving
  // failed has reached the disk.
  EXPECT_EQ(nlohmann::json::parse(ReadText(path))["entries"]["Profile_score"], "1:4520;2:3900");
}

TEST_F(KeyValueStoreTest, FolderThatCannotBeWrittenIsSaidOnceAtStart) {
  // A file where the folder should be: no folder can be made there, whoever runs the test.
  WriteText(folder / "file", "");
  path = folder / "file" / "store.json";
  // Opening already tries whether the folder can be written, so the player's log has the line
  // before any save, and the failed saves below add none.
  KeyValueStore::UseFile(path);
  auto lines = Log::TakeCaptured();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], (folder / "file").string());
  KeyValueStore::SetInt("FirstPass", 1);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(KeyValueStore::Save());
  EXPECT_TRUE(Log::TakeCaptured().empty());
  EXPECT_EQ(KeyValueStore::GetInt("FirstPass"), 1);  // play goes on in memory

  // A folder that can be written says nothing at all, and leaves no trace of the try.
  path = folder / "fine" / "store.json";
  // FirstPass is still unsaved at this switch, and that adds no line either.
  KeyValueStore::UseFile(path);
  EXPECT_TRUE(Log::TakeCaptured().empty());
  EXPECT_TRUE(fs::is_empty(folder / "fine"));
}

TEST_F(KeyValueStoreTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  KeyValueStore::UseFile(path);
  EXPECT_TRUE(KeyValueStore::Entries().empty());
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(KeyValueStoreTest, FileWithNothingReadableIsSetAsideAndPlayGoesOnEmpty) {
  // None of these gives an entry to keep: the text is no JSON, the outer shape is wrong, or each
  // value is neither a text nor a whole number. In the cut one, the 1 might be the start of a
  // longer number such as 12, so it is not taken.
  const std::vector<std::string> damaged = {
      "",
      "garbage",
      "{\"version\": 1, \"entries\": {\"Mute\": 1",  // cut short before any value was complete
      "[1, 2]",
      "{\"entries\": {}}",
      "{\"version\": 1, \"entries\": []}",
      "{\"version\": 1, \"entries\": {\"Mute\": 1.5}}",
      "{\"version\": 1, \"entries\": {\"Mute\": 1e999}}",
      "{\"version\": 1, \"entries\": {\"Mute\": null, \"Rated\": true}}",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    // Copies are numbered by what already lies in the folder, so each round needs an empty one to
    // get number 1 again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteText(path, text);
    KeyValueStore::UseFile(path);
    EXPECT_TRUE(KeyValueStore::Entries().empty());
    fs::path aside = path;
    aside += ".damaged-1";
    EXPECT_EQ(ReadText(aside), text);
    // With nothing to keep, the damaged file is moved away and no new one is written until a save.
    // A file with readable entries is instead replaced at once, as the next test shows.
    EXPECT_FALSE(fs::exists(path));
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_PRED2(Contains, lines[0], path.string());
    EXPECT_PRED2(Contains, lines[0], aside.string());
    // Play goes on: the store works and saves a sound file over the old place.
    KeyValueStore::SetInt("Mute", 1);
    EXPECT_TRUE(KeyValueStore::Save());
    Reopen();
    EXPECT_EQ(KeyValueStore::GetInt("Mute"), 1);
    KeyValueStore::UseMemory();
  }
}

// Integers as themselves, texts quoted: what a test expects the store to hold.
std::string Described() {
  std::string out;
  // Entries come in key order, each followed by a space, so an integer 40 and a text 5 read as
  // Gems="5" Level=40 with a space at the end. The quotes are what tells the kinds apart.
  for (const StoreEntry& e : KeyValueStore::Entries())
    out += e.key + "=" + (e.kind == StoreValueKind::Integer ? std::to_string(e.integer) : "\"" + e.text + "\"") + " ";
  return out;
}

TEST_F(KeyValueStoreTest, UnreadableEntriesCostOnlyThemselves) {
  // Leaves the entries object open after a good entry, so each case adds its own trouble and Level
  // shows that what came before it survives.
  const std::string head = "{\"version\": 1, \"entries\": {\"Level\": 40, ";
  // 70000 nested lists, enough to exhaust the stack of a reader that calls itself for each level.
  // Such nesting counts as a break: one problem, and the entry after it is lost.
  const std::string deep = std::string(70000, '[') + std::string(70000, ']');
  struct Case {
    std::string text;
    std::string kept;
    // Log lines expected for the faults alone, without the one about the copy.
    size_t problems;
  };
  // A value of the wrong kind or outside int costs its own entry, and reading goes on: -2147483649
  // is one below the lowest int. A list counts as one problem whatever is inside it. A missing or
  // misspelled version and text after the end cost one line but no entry. A missing colon stops
  // the reading, so Later is lost although it is well formed.
  const Case cases[] = {
      {head + "\"Mute\": 2.5, \"Rated\": 1}}", "Level=40 Rated=1 ", 1},
      {head + "\"Big\": 1e999, \"Rated\": 1}}", "Level=40 Rated=1 ", 1},
      {head + "\"Big\":6e788}}", "Level=40 ", 1},
      {head + "\"Wide\": 9007199254740993, \"Low\": -2147483649}}", "Level=40 ", 2},
      {head + "\"A\": null, \"B\": true, \"C\": false}}", "Level=40 ", 3},
      {head + "\"List\": [1, {\"a\": 2}], \"Map\": {}}}", "Level=40 ", 2},
      {head + "\"Bad\": \"\\x\", \"Name\": \"Ann\"}}", "Level=40 Name=\"Ann\" ", 1},
      {head + "\"Bad\": \"\xff\"}}", "Level=40 ", 1},
      {"{\"version\": \"1\", \"entries\": {\"Level\": 40}}", "Level=40 ", 1},
      {"{\"entries\": {\"Level\": 40}}", "Level=40 ", 1},
      {head + "\"Rated\": 1}} and more", "Level=40 Rated=1 ", 1},
      // Cut short or broken: what came before the break is kept, a value only once ',' or '}' follows it.
      {head + "\"Rated\": 1, \"Mute\": 1", "Level=40 Rated=1 ", 1},
      {head + "\"Rated\": 1, \"Profile_name\": \"An", "Level=40 Rated=1 ", 1},
      {head + "\"Rated\": 1, \"Mute\" 1, \"Later\": 2}}", "Level=40 Rated=1 ", 1},
      {head + "\"Deep\": " + deep + ", \"Later\": 2}}", "Level=40 ", 1},
  };
  for (const Case& c : cases) {
    // The nested case is over 140000 characters long, so the trace shows the first 100.
    SCOPED_TRACE(c.text.substr(0, 100));
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteText(path, c.text);
    KeyValueStore::UseFile(path);
    EXPECT_EQ(Described(), c.kept);
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), c.problems + 1);  // one line each, and one for the copy
    fs::path aside = path;
    aside += ".damaged-1";
    EXPECT_PRED2(Contains, lines.back(), aside.string());
    // The file as it was is copied aside, and a sound one is written in its place at once.
    EXPECT_EQ(ReadText(aside), c.text);
    // The test has not called Save, yet the second reading finds a sound file: same entries, no
    // log line and no second copy.
    Reopen();
    EXPECT_EQ(Described(), c.kept);
    EXPECT_TRUE(Log::TakeCaptured().empty());
    EXPECT_FALSE(fs::exists(folder / "store.json.damaged-2"));
    KeyValueStore::UseMemory();
  }
}

TEST_F(KeyValueStoreTest, WholeNumbersInAnyJsonSpellingAreIntegers) {
  // The value counts, not the spelling: 1e2 is 100, 2.0E+1 is 20 and -0 is 0. The lowest int is
  // still accepted.
  WriteText(path, "{\"version\": 1, \"entries\": {\"A\": 7.0, \"B\": 1e2, \"C\": -0, \"D\": -2147483648, \"E\": 2.0E+1}}");
  KeyValueStore::UseFile(path);
  EXPECT_EQ(Described(), "A=7 B=100 C=0 D=-2147483648 E=20 ");
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(KeyValueStoreTest, SavedLayoutIsTheOneEveryBuildWrites) {
  KeyValueStore::UseFile(path);
  ASSERT_TRUE(KeyValueStore::Save());
  KeyValueStore::SetString("Profile_score", "1:4520");
  KeyValueStore::SetInt("FirstPass", 1);
  KeyValueStore::SetString("Profile_name", "Zo\xC3\xAB \"q\"");
  ASSERT_TRUE(KeyValueStore::Save());
  // Compared byte for byte: keys sorted although set in another order, two spaces for each level
  // and a newline at the end. Changing the layout breaks this test.
  const std::string expected =
      "{\n"
      "  \"version\": 1,\n"
      "  \"entries\": {\n"
      "    \"FirstPass\": 1,\n"
      "    \"Profile_name\": \"Zo\xC3\xAB \\\"q\\\"\",\n"
      "    \"Profile_score\": \"1:4520\"\n"
      "  }\n"
      "}\n";
  EXPECT_EQ(ReadText(path), expected);
  KeyValueStore::DeleteAll();
  ASSERT_TRUE(KeyValueStore::Save());
  EXPECT_EQ(ReadText(path), "{\n  \"version\": 1,\n  \"entries\": {}\n}\n");
}

TEST_F(KeyValueStoreTest, MembersOfANewerBuildAreKeptAndWrittenBack) {
  // Members the store does not know. Reading 2.50 as a number and printing it again would lose the
  // zero, and 1e999 fits no double, so they have to be carried as raw text. The line break between
  // them matches the saved layout.
  const std::string others = "\"cloud\": {\"id\": [1, 2.50], \"at\": \"x\"},\n  \"tag\": 1e999";
  // Extra members in a version 1 file are kept silently. A version 2 file is also copied aside,
  // with one log line; an empty aside means that no copy is expected.
  struct Case {
    int version;
    size_t lines;
    const char* aside;
  };
  for (Case c : {Case{1, 0, ""}, Case{2, 1, ".newer-1"}}) {
    SCOPED_TRACE(c.version);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string text = "{\"version\": " + std::to_string(c.version) +
                             ", \"entries\": {\"Level\": 40, \"Gems\": \"5\"}, " + others + "}";
    WriteText(path, text);
    KeyValueStore::UseFile(path);
    EXPECT_EQ(Described(), "Gems=\"5\" Level=40 ");
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), c.lines);
    if (*c.aside) {
      fs::path aside = path;
      aside += c.aside;
      EXPECT_EQ(ReadText(aside), text);
      EXPECT_PRED2(Contains, lines[0], aside.string());
    }
    KeyValueStore::SetInt("Mute", 1);
    ASSERT_TRUE(KeyValueStore::Save());
    const std::string saved = ReadText(path);
    // The file goes back to version 1 even when it was read as 2, so the copy is what still holds
    // the newer form.
    EXPECT_PRED2(Contains, saved, "\"version\": 1,");
    EXPECT_PRED2(Contains, saved, "  },\n  " + others + "\n}\n");
    Reopen();
    EXPECT_EQ(Described(), "Gems=\"5\" Level=40 Mute=1 ");
    EXPECT_TRUE(Log::TakeCaptured().empty());
    KeyValueStore::UseMemory();
  }
}

TEST_F(KeyValueStoreTest, SecondDamagedFileDoesNotOverwriteTheFirstCopy) {
  fs::path first = path;
  first += ".damaged-1";
  fs::path second = path;
  second += ".damaged-2";
  WriteText(path, "first damage");
  KeyValueStore::UseFile(path);
  KeyValueStore::SetInt("Mute", 1);
  ASSERT_TRUE(KeyValueStore::Save());
  // Lets go of the file before the test writes over it, so that the next UseFile reads the new
  // damage.
  KeyValueStore::UseMemory();

  WriteText(path, "second damage");
  KeyValueStore::UseFile(path);
  EXPECT_FALSE(KeyValueStore::HasKey("Mute"));
  EXPECT_EQ(ReadText(first), "first damage");
  EXPECT_EQ(ReadText(second), "second damage");
  auto lines = Log::TakeCaptured();
  // One line for each damaged file, since the log was not emptied in between.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_PRED2(Contains, lines[1], second.string());
}

TEST_F(KeyValueStoreTest, UnreadableFileIsSetAsideToo) {
  // The folder is moved aside whole, with its contents, which frees the path for the regular file
  // that Save writes below.
  fs::create_directory(path);  // something that is not a readable file sits at the path
  WriteText(path / "inside", "kept");
  KeyValueStore::UseFile(path);
  EXPECT_TRUE(KeyValueStore::Entries().empty());
  fs::path aside = path;
  aside += ".damaged-1";
  EXPECT_EQ(ReadText(aside / "inside"), "kept");
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);
  KeyValueStore::SetInt("Mute", 0);
  EXPECT_TRUE(KeyValueStore::Save());
  EXPECT_TRUE(fs::is_regular_file(path));
}

TEST_F(KeyValueStoreTest, InvalidUtf8IsRepairedSoTheFileCanBeWritten) {
  KeyValueStore::UseFile(path);
  // The byte FF cannot occur in UTF-8. It is replaced when the value is set, with one log line, so
  // memory and file hold the same text: EF BF BD is the replacement character U+FFFD.
  KeyValueStore::SetString("Profile_name", "Ann\xff");
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);
  const std::string stored = KeyValueStore::GetString("Profile_name");
  EXPECT_EQ(stored, "Ann\xEF\xBF\xBD");
  ASSERT_TRUE(KeyValueStore::Save());
  Reopen();
  EXPECT_EQ(KeyValueStore::GetString("Profile_name"), stored);
}

// Restores one environment variable when it goes out of scope.
class EnvironmentVariable {
 public:
  // Keeps the pointer, not a copy of the name, so the name must outlive this object; the tests
  // pass literals.
  explicit EnvironmentVariable(const char* name) : name(name) {
    // The value is copied because later changes to the environment may invalidate the pointer. A
    // variable that is set but empty is saved as an empty text, while an unset one leaves nothing
    // saved, so the destructor can tell them apart.
    if (const char* value = std::getenv(name)) saved = value;
  }
  ~EnvironmentVariable() {
    if (saved) {
      setenv(name, saved->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  void Set(const char* value) { setenv(name, value, 1); }
  void Unset() { unsetenv(name); }

 private:
  const char* name;
  std::optional<std::string> saved;
};

TEST_F(KeyValueStoreTest, DefaultDataPathFollowsTheXdgRules) {
  // Both guards are made before the first change, so they hold the real values and put them back
  // even if the test ends early.
  EnvironmentVariable xdg("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  home.Set("/home/player");
  xdg.Set("/data/xdg");
  // The path is worked out anew at each call, so every change of the variables shows in the next
  // answer.
  EXPECT_EQ(KeyValueStore::DefaultDataPath(), fs::path("/data/xdg/chipfall/store.json"));
  xdg.Set("relative/xdg");  // not absolute, so ignored
  EXPECT_EQ(KeyValueStore::DefaultDataPath(), fs::path("/home/player/.local/share/chipfall/store.json"));
  xdg.Unset();
  EXPECT_EQ(KeyValueStore::DefaultDataPath(), fs::path("/home/player/.local/share/chipfall/store.json"));
}
}  // namespace
