// The player's record and its stored form: keys and texts read back byte for byte, date codes by kind,
// damaged stored values, and the record's own item and score rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

#include "engine/clock/Clock.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/UserProfile.h"
#include "progress/UserProfileUtils.h"
#include "support/LogCapture.h"

namespace {
using Utils = UserProfileUtils;
// A stored date code holds the ticks in its low 62 bits and the kind in the two bits above, so a
// code can be built by OR-ing one of these onto the ticks. With neither bit set the kind is
// unspecified.
constexpr uint64_t utcBit = 1ull << 62;
constexpr uint64_t localBit = 1ull << 63;
// It must not be zero: local and UTC ticks would then be equal, and a missing conversion between
// them would go unnoticed.
constexpr int localOffset = 2 * 3600;  // the device's zone in these tests, two hours east of UTC

// A date code written by hand from its definition, not by the code under test.
std::string Code(uint64_t bits) { return std::to_string(static_cast<int64_t>(bits)); }
// Ticks of the given wall-clock fields with no kind attached. The caller adds the kind bit, and
// for a local code must pass the UTC fields, since that is the instant stored.
int64_t Ticks(int year, int month, int day, int hour, int minute) {
  return DateTime(year, month, day, hour, minute, 0).Ticks();
}

const char* const profileKeys[] = {Utils::nameKey,         Utils::currentLevelKey, Utils::lastSaveKey,
                                   Utils::nextLiveTimeKey, Utils::inventoryKey,    Utils::scoreKey};

// Every "Profile_" key as text; the integer key as its decimal.
std::map<std::string, std::string> StoredProfile() {
  std::map<std::string, std::string> texts;
  for (const char* key : profileKeys) texts[key] = KeyValueStore::GetString(key);
  // The level is stored as an integer, so the text read in the loop does not carry it. This line
  // replaces that text with the decimal, which lets one text map stand for the whole record.
  texts[Utils::currentLevelKey] = std::to_string(KeyValueStore::GetInt(Utils::currentLevelKey));
  return texts;
}

// Writes just the keys present in the map and leaves the others alone, so a case with one or two
// keys can be laid over the sound record. The level's text must be a number, or std::stoi throws;
// damaged levels are therefore written directly through KeyValueStore.
void Store(const std::map<std::string, std::string>& texts) {
  for (const auto& [key, text] : texts) {
    if (key == Utils::currentLevelKey) {
      KeyValueStore::SetInt(key, std::stoi(text));
    } else {
      KeyValueStore::SetString(key, text);
    }
  }
}

// An in-memory store, a fixed clock in a fixed zone and a quiet log.
class ProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::UseMemory();
    // Noon UTC is 14:00 in the local zone. With the clock fixed, stamps and due times can be
    // compared exactly.
    Clock::SetFixed(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), localOffset);
  }
  // The scene, clock and store are shared by the whole process, so they are reset here. This also
  // takes the store off its file when a test stops early at a failed ASSERT.
  void TearDown() override {
    Scene::Teardown();
    Clock::UseSystem();
    KeyValueStore::UseMemory();
  }
  // Take() hands over the lines logged since the last call, which lets a loop check each case
  // separately.
  LogCapture log;
};

// A sound record, as another build would have left it.
const std::map<std::string, std::string> soundProfile = {
    {Utils::nameKey, "Ann"},
    {Utils::currentLevelKey, "7"},
    {Utils::lastSaveKey, Code(Ticks(2024, 6, 30, 10, 0) | utcBit)},
    {Utils::nextLiveTimeKey, Code(Ticks(2024, 7, 1, 11, 58) | localBit)},
    {Utils::inventoryKey, "seed:300;live:4;spoon:2"},
    {Utils::scoreKey, "1:4520;2:3900"},
};
}  // namespace

// Each case replaces some keys of the sound record, reads the profile, writes it back and compares
// the texts of all the profile keys. No case may count as damage: a score of -1 and a count of
// exactly 999999999 must pass unchanged and unlogged.
TEST_F(ProfileTest, StoredKeysReadAndWriteBackByteForByte) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> texts;
  };
  const Case cases[] = {
      {"a played profile", soundProfile},
      {"entries kept in their stored order, not sorted",
       {{Utils::inventoryKey, "seed:300;live:10;spoon:2"}, {Utils::scoreKey, "12:5;3:-1;1:4520"}}},
      {"empty lists and the zero date",
       {{Utils::inventoryKey, ""}, {Utils::scoreKey, ""}, {Utils::nextLiveTimeKey, "0"},
        {Utils::lastSaveKey, "0"}}},
      {"counts at the ends of their range", {{Utils::inventoryKey, "move:0;time:999999999"}}},
      {"a UTC due time", {{Utils::nextLiveTimeKey, Code(Ticks(2030, 1, 2, 3, 4) | utcBit)}}},
      {"an unspecified due time", {{Utils::nextLiveTimeKey, Code(Ticks(2024, 2, 29, 23, 59))}}},
      {"a name with separators and UTF-8", {{Utils::nameKey, "Zoë; the:best"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyValueStore::DeleteAll();
    Store(soundProfile);
    Store(c.texts);
    // Taken from the store and not from the case, so the keys the case left alone are compared
    // too.
    std::map<std::string, std::string> before = StoredProfile();

    UserProfile profile = Utils::ReadProfileFromDevice();
    // Copied before the write, because WriteProfileOnDevice overwrites lastSave in the record it
    // is given.
    DateTime lastSaveRead = profile.lastSave;
    EXPECT_TRUE(Utils::WriteProfileOnDevice(profile));

    std::map<std::string, std::string> after = StoredProfile();
    // The write stamps the save moment by design; what was read must still give the same text.
    EXPECT_EQ(Utils::DateCodeText(lastSaveRead), before[Utils::lastSaveKey]);
    // With the new stamp set back to the old text, the whole maps can be compared in one step.
    after[Utils::lastSaveKey] = before[Utils::lastSaveKey];
    EXPECT_EQ(after, before);
    EXPECT_TRUE(log.Take().empty());
  }
}

TEST_F(ProfileTest, DateCodesCarryTheKindInTheTopTwoBits) {
  const int64_t utcTicks = Ticks(2024, 7, 1, 12, 5);
  // The same instant on the local clock: 12:05 UTC is 14:05 two hours east.
  const int64_t localTicks = utcTicks + int64_t{localOffset} * TimeSpan::TicksPerSecond;
  EXPECT_EQ(Utils::DateCodeText(DateTime()), "0");
  EXPECT_EQ(Utils::DateCodeText(DateTime(utcTicks)), std::to_string(utcTicks));

  std::string utc = Utils::DateCodeText(DateTime(utcTicks, DateTimeKind::Utc));
  // The ticks alone have 18 digits for this date; adding 2^62 (about 4.6e18) makes it 19.
  EXPECT_EQ(utc.size(), 19u);
  EXPECT_EQ(utc, Code(utcTicks | utcBit));

  // A local moment is stored as its UTC instant with bit 63 set, hence a negative number.
  std::string local = Utils::DateCodeText(DateTime(localTicks, DateTimeKind::Local));
  EXPECT_EQ(local[0], '-');
  // The expected code uses utcTicks although the DateTime was built from localTicks, so the offset
  // has to be taken off before bit 63 is set.
  EXPECT_EQ(local, Code(utcTicks | localBit));

  // Reading: both top bits set also names a local moment.
  const std::pair<std::string, DateTime> reads[] = {
      {Code(utcTicks), DateTime(utcTicks, DateTimeKind::Unspecified)},
      {Code(utcTicks | utcBit), DateTime(utcTicks, DateTimeKind::Utc)},
      {Code(utcTicks | localBit), DateTime(localTicks, DateTimeKind::Local)},
      {Code(utcTicks | localBit | utcBit), DateTime(localTicks, DateTimeKind::Local)},
  };
  // Decoding is tested through a full profile read, with the due time as the key that changes.
  for (const auto& [code, expected] : reads) {
    SCOPED_TRACE(code);
    KeyValueStore::SetString(Utils::nextLiveTimeKey, code);
    DateTime read = Utils::ReadProfileFromDevice().next_live_time;
    EXPECT_EQ(read.Ticks(), expected.Ticks());
    // Ticks alone cannot tell the cases apart: the first two codes give equal ticks and differ
    // only in kind.
    EXPECT_EQ(read.Kind(), expected.Kind());
  }
}

TEST_F(ProfileTest, LocalDueTimeKeepsItsInstantAcrossAZoneChange) {
  UserProfile profile;
  // Due at 14:05 local time, which is 12:05 UTC.
  profile.next_live_time = Clock::Now().AddMinutes(5);
  Utils::WriteProfileOnDevice(profile);

  Clock::SetFixed(Clock::UtcNow(), -5 * 3600);  // the next run happens five hours west of UTC
  DateTime read = Utils::ReadProfileFromDevice().next_live_time;
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  // In the new zone it is 07:00 and the due time reads 07:05, so the wait is still five minutes.
  // Had the local clock reading been stored, it would have come back as 14:05, seven hours too
  // late.
  EXPECT_EQ(read - Clock::Now(), TimeSpan(0, 5, 0));
  EXPECT_EQ(read.ToUniversalTime(), Clock::UtcNow().AddMinutes(5));
}

TEST_F(ProfileTest, EmptyStoreGivesTheDefaultRecord) {
  UserProfile profile = Utils::ReadProfileFromDevice();
  EXPECT_EQ(profile.name, "");
  EXPECT_EQ(profile.current_level, 1);
  EXPECT_EQ(profile.lastSave.Ticks(), 0);
  EXPECT_EQ(profile.next_live_time.Ticks(), 0);
  EXPECT_TRUE(profile.inventory.empty());
  EXPECT_TRUE(profile.score.empty());
  EXPECT_TRUE(profile.IsEmpty());

  // A stored level of 0 reads as 1 without a log line, unlike a negative level, which is treated
  // as damage.
  KeyValueStore::SetInt(Utils::currentLevelKey, 0);
  EXPECT_EQ(Utils::ReadProfileFromDevice().current_level, 1);
  EXPECT_TRUE(log.Take().empty());
}

// Each case damages one key of the sound record. The read must log one line, keep the damaged
// value aside and leave the other keys intact. The table also fixes the list rules: malformed
// entries are dropped, counts are held within 0 to 999999999, a repeated item takes its last count
// but keeps its first place, and a repeated level keeps its highest score.
TEST_F(ProfileTest, DamagedValueTakesItsDefaultTheRestReadsAsStored) {
  struct Case {
    const char* what;
    const char* key;
    std::function<void()> damage;
    std::string rewritten;  // the key's text after reading and writing back
  };
  // These return the damage as a function to be run later, after the sound record is stored. They
  // capture by value because the parameters are gone by the time it runs.
  auto text = [](const char* key, std::string value) { return [=] { KeyValueStore::SetString(key, value); }; };
  auto integer = [](const char* key, int value) { return [=] { KeyValueStore::SetInt(key, value); }; };
  // One tick past the last date, marked as UTC: it parses as a number and has a valid kind, so
  // only the range check can reject it.
  const std::string noDate = Code(utcBit | static_cast<uint64_t>(DateTime::MaxTicks + 1));
  const Case cases[] = {
      {"a count that is not a number", Utils::inventoryKey, text(Utils::inventoryKey, "seed:300;live:x;spoon:2"),
       "seed:300;spoon:2"},
      {"an entry without a colon", Utils::inventoryKey, text(Utils::inventoryKey, "seed:300;live;spoon:2"),
       "seed:300;spoon:2"},
      {"empty entries", Utils::inventoryKey, text(Utils::inventoryKey, ";seed:300;;spoon:2;"), "seed:300;spoon:2"},
      {"a count beyond 32 bits", Utils::inventoryKey, text(Utils::inventoryKey, "seed:4294967296;spoon:2"),
       "seed:999999999;spoon:2"},
      {"a count beyond 64 bits", Utils::inventoryKey, text(Utils::inventoryKey, "seed:99999999999999999999;spoon:2"),
       "seed:999999999;spoon:2"},
      {"a count above the cap", Utils::inventoryKey, text(Utils::inventoryKey, "seed:2147483647;spoon:2"),
       "seed:999999999;spoon:2"},
      {"a negative count", Utils::inventoryKey, text(Utils::inventoryKey, "live:-29;spoon:-2147483648"),
       "live:0;spoon:0"},
      {"a count with a sign or spaces", Utils::inventoryKey, text(Utils::inventoryKey, "seed:+3;live: 4;spoon:2"),
       "spoon:2"},
      {"a repeated id", Utils::inventoryKey, text(Utils::inventoryKey, "seed:1;spoon:2;seed:5"), "seed:5;spoon:2"},
      {"a list stored as an integer", Utils::inventoryKey, integer(Utils::inventoryKey, 5), ""},
      {"a repeated level keeps its best score", Utils::scoreKey, text(Utils::scoreKey, "1:4520;2:3900;1:4000;2:5000"),
       "1:4520;2:5000"},
      {"a level that is not a number", Utils::scoreKey, text(Utils::scoreKey, "1:4520;x:10;2:3900"),
       "1:4520;2:3900"},
      {"a date code that is not a number", Utils::nextLiveTimeKey, text(Utils::nextLiveTimeKey, "6383abc"), "0"},
      {"a date code beyond 64 bits", Utils::nextLiveTimeKey, text(Utils::nextLiveTimeKey, "99999999999999999999"),
       "0"},
      {"a date code that names no date", Utils::nextLiveTimeKey, text(Utils::nextLiveTimeKey, noDate), "0"},
      {"a negative level", Utils::currentLevelKey, integer(Utils::currentLevelKey, -3), "1"},
      {"a level stored as a text that is no number", Utils::currentLevelKey, text(Utils::currentLevelKey, "7th"),
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyValueStore::DeleteAll();
    Store(soundProfile);
    c.damage();
    // Taken before the read, which adds the copy kept aside, so the copy can be compared with what
    // was there.
    std::vector<StoreEntry> damaged = KeyValueStore::Entries();

    UserProfile profile = Utils::ReadProfileFromDevice();
    std::vector<std::string> lines = log.Take();
    // One line per key, however many of its entries are bad: the case with empty entries has
    // three.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_PRED2(Contains, lines[0], std::string("\"") + c.key + "\"");

    // The damaged value is kept aside as it was, in its own kind.
    std::string aside = std::string(Utils::damagedPrefix) + c.key;
    for (const StoreEntry& entry : damaged) {
      if (entry.key != c.key) continue;
      // The fallbacks "?" and -1 show the kind: asking for the other kind must return the
      // fallback, so a text kept aside as an integer, or the reverse, fails here.
      EXPECT_EQ(KeyValueStore::GetString(aside, "?"), entry.kind == StoreValueKind::Text ? entry.text : "?");
      EXPECT_EQ(KeyValueStore::GetInt(aside, -1), entry.kind == StoreValueKind::Integer ? entry.integer : -1);
    }

    DateTime lastSaveRead = profile.lastSave;
    Utils::WriteProfileOnDevice(profile);
    std::map<std::string, std::string> expected = soundProfile;
    // Only the damaged key may differ from the sound record after the write.
    expected[c.key] = c.rewritten;
    std::map<std::string, std::string> after = StoredProfile();
    // The write stamped a new moment, so the value that was read stands in and is compared with
    // the sound record's text.
    after[Utils::lastSaveKey] = Utils::DateCodeText(lastSaveRead);
    EXPECT_EQ(after, expected);
  }
}

// A level stored as the text "5" or a name stored as the integer 42 still has a clear meaning, so
// it is converted and not handled as damage.
TEST_F(ProfileTest, ValueOfTheOtherKindIsReadWhenItSpellsOne) {
  Store(soundProfile);
  KeyValueStore::SetString(Utils::currentLevelKey, "5");
  KeyValueStore::SetInt(Utils::nameKey, 42);
  KeyValueStore::SetInt(Utils::nextLiveTimeKey, 0);
  UserProfile profile = Utils::ReadProfileFromDevice();
  EXPECT_EQ(profile.current_level, 5);
  EXPECT_EQ(profile.name, "42");
  EXPECT_EQ(profile.next_live_time.Ticks(), 0);
  EXPECT_TRUE(log.Take().empty());
  // Written back in the kinds every build reads.
  Utils::WriteProfileOnDevice(profile);
  EXPECT_EQ(KeyValueStore::GetInt(Utils::currentLevelKey), 5);
  EXPECT_EQ(KeyValueStore::GetString(Utils::nameKey), "42");
  EXPECT_EQ(KeyValueStore::GetString(Utils::nextLiveTimeKey), "0");
  // A converted value leaves no copy aside.
  EXPECT_FALSE(KeyValueStore::HasKey(std::string(Utils::damagedPrefix) + Utils::currentLevelKey));
}

TEST_F(ProfileTest, UnknownItemIdsAreLoggedAndKept) {
  Store(soundProfile);
  KeyValueStore::SetString(Utils::inventoryKey, "seed:3;gems:7;live:2;crown:1");
  UserProfile profile = Utils::ReadProfileFromDevice();
  EXPECT_EQ(profile.Item("gems"), 7);
  std::vector<std::string> lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  // One line names both unknown ids in stored order; the known "live" between them is not listed.
  EXPECT_PRED2(Contains, lines[0], "\"gems\" \"crown\"");
  Utils::WriteProfileOnDevice(profile);
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "seed:3;gems:7;live:2;crown:1");
  EXPECT_FALSE(KeyValueStore::HasKey(std::string(Utils::damagedPrefix) + Utils::inventoryKey));
}

// The first round keeps "seed:x" under the plain key and the second keeps "seed:y" under "-2".
// Rounds three and four match copies already kept and add nothing, but each is still logged, which
// makes four lines.
TEST_F(ProfileTest, LaterDamageIsKeptBesideAnEarlierCopy) {
  const std::string aside = std::string(Utils::damagedPrefix) + Utils::inventoryKey;
  for (const char* damaged : {"seed:x", "seed:y", "seed:x", "seed:y"}) {
    KeyValueStore::SetString(Utils::inventoryKey, damaged);
    UserProfile profile = Utils::ReadProfileFromDevice();
    // Replaces the damaged list with the cleaned one, so each round starts from its own damage.
    Utils::WriteProfileOnDevice(profile);
  }
  EXPECT_EQ(KeyValueStore::GetString(aside), "seed:x");
  EXPECT_EQ(KeyValueStore::GetString(aside + "-2"), "seed:y");
  EXPECT_FALSE(KeyValueStore::HasKey(aside + "-3"));  // the same damage again is kept once
  EXPECT_EQ(log.Take().size(), 4u);
}

TEST_F(ProfileTest, DamagedLastSaveReadsAsTheZeroDate) {
  Store(soundProfile);
  // The digits alone would be a valid date; the leading space is what makes the code damaged.
  KeyValueStore::SetString(Utils::lastSaveKey, " 638000000000000000");
  UserProfile profile = Utils::ReadProfileFromDevice();
  EXPECT_EQ(profile.lastSave.Ticks(), 0);
  EXPECT_EQ(profile.Item("seed"), 300);
  EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(ProfileTest, EveryWriteStampsTheSaveMomentInUtc) {
  UserProfile profile;
  Utils::WriteProfileOnDevice(profile);
  // The stamp goes into the caller's record as well as the store.
  EXPECT_EQ(profile.lastSave, Clock::UtcNow());
  EXPECT_EQ(profile.lastSave.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(KeyValueStore::GetString(Utils::lastSaveKey), Code(Clock::UtcNow().Ticks() | utcBit));

  // The fixed clock does not move by itself, so without this step the second stamp would equal the
  // first.
  Clock::Advance(1);
  std::string first = KeyValueStore::GetString(Utils::lastSaveKey);
  Utils::WriteProfileOnDevice(profile);  // nothing else changed
  EXPECT_NE(KeyValueStore::GetString(Utils::lastSaveKey), first);
  EXPECT_EQ(profile.lastSave, Clock::UtcNow());
}

TEST_F(ProfileTest, WriteReachesTheFileAtOnce) {
  // The process id in the name keeps test runs going on at the same time apart.
  std::filesystem::path path =
      std::filesystem::path(testing::TempDir()) / ("chipfall-profile-" + std::to_string(getpid()) + ".json");
  std::filesystem::remove(path);
  KeyValueStore::UseFile(path);
  UserProfile profile;
  profile.Item("seed", 300);
  profile.SetScore(2, 3900);
  ASSERT_TRUE(Utils::WriteProfileOnDevice(profile));

  // Read with a plain stream and without calling KeyValueStore::Save() here, so the text can only
  // be there if the profile write itself reached the disk.
  std::ifstream in(path);
  std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_PRED2(Contains, file, "\"Profile_inventory\": \"seed:300\"");
  EXPECT_PRED2(Contains, file, "\"Profile_score\": \"2:3900\"");

  // Switching to memory first drops the loaded values, so the score below has to come from the
  // file.
  KeyValueStore::UseMemory();
  KeyValueStore::UseFile(path);  // the next run
  EXPECT_EQ(Utils::ReadProfileFromDevice().GetScore(2), 3900);
  KeyValueStore::UseMemory();
  std::filesystem::remove(path);
}

// Lists are stored as "id:count" joined by ";". Written as it is, "bad;id" with count 1 would read
// back as a broken entry "bad" and an item "id" that was never held.
TEST_F(ProfileTest, ItemIdWithASeparatorIsLeftOutOfTheStoredList) {
  UserProfile profile;
  profile.Item("seed", 5);
  profile.Item("bad;id", 1);
  profile.Item("bad:id", 2);
  profile.Item("live", 3);
  Utils::WriteProfileOnDevice(profile);
  EXPECT_EQ(KeyValueStore::GetString(Utils::inventoryKey), "seed:5;live:3");
  std::vector<std::string> lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], "\"bad;id\" \"bad:id\"");
}

// The record is tested by itself from here on, without a store, a clock or a log.
TEST(UserProfile, ItemsReadAsZeroWithoutAddingAnEntry) {
  UserProfile profile;
  EXPECT_EQ(profile.Item("spoon"), 0);
  EXPECT_TRUE(profile.inventory.empty());
  profile.Item("spoon", 2);
  profile.Item("seed", 7);
  // The 0 to 999999999 range is applied when a stored list is read, not by the record.
  profile.Item("spoon", -1);  // counts are not clamped
  EXPECT_EQ(profile.Item("spoon"), -1);
  ASSERT_EQ(profile.inventory.size(), 2u);
  // The order matters because the list is stored in it.
  EXPECT_EQ(profile.inventory.begin()->first, "spoon");  // a changed count keeps its place
}

TEST(UserProfile, BestScoreNeverGoesDown) {
  UserProfile profile;
  EXPECT_EQ(profile.GetScore(3), 0);
  profile.SetScore(3, 1000);
  profile.SetScore(3, 800);
  EXPECT_EQ(profile.GetScore(3), 1000);
  profile.SetScore(3, 1200);
  EXPECT_EQ(profile.GetScore(3), 1200);
  profile.SetScore(4, -5);  // below the absent score's 0
  EXPECT_EQ(profile.GetScore(4), 0);
  // Level 4 has an entry although its best score stays at 0.
  EXPECT_EQ(profile.score.size(), 2u);
}

// A level below one counts as level one, and an item entry with a zero or negative count is not an
// item held.
TEST(UserProfile, EmptyMeansLevelOneAndNoItemHeld) {
  struct Case {
    int level;
    int spoons;
    bool empty;
  };
  for (Case c : {Case{1, 0, true}, Case{0, 0, true}, Case{2, 0, false}, Case{1, 1, false}, Case{1, -3, true}}) {
    UserProfile profile;
    profile.current_level = c.level;
    profile.Item("spoon", c.spoons);
    EXPECT_EQ(profile.IsEmpty(), c.empty) << "level " << c.level << ", spoons " << c.spoons;
  }
}

TEST(UserProfile, DiagnosticLine) {
  UserProfile profile;
  profile.name = "Ann";
  profile.current_level = 3;
  profile.SetScore(1, 10);
  profile.SetScore(2, 20);
  profile.lastSave = DateTime(2024, 7, 1, 12, 30, 5, DateTimeKind::Utc);
  profile.next_live_time = DateTime(2024, 7, 2, 9, 0, 0, DateTimeKind::Local);
  // The score count is the number of levels with a score, 2 here, not their sum of 30. The last
  // save is shown with its time, the next live time as a date only.
  EXPECT_EQ(profile.ToString(),
            "Name: Ann, Current level: 3, Score count: 2, Last save: 2024-07-01 12:30:05, Next live time: 2024-07-02");
}
