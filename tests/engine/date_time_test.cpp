// Date-time values: calendar fields, arithmetic, binary codes, and local/UTC conversion by fixed and C-library zones.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/clock/Clock.h"
#include "engine/clock/DateTime.h"
#include "engine/clock/TimeSpan.h"
#include "engine/core/Log.h"

namespace {
constexpr int64_t hour = TimeSpan::TicksPerHour;
// The two top bits of a binary code hold the kind: bit 62 for UTC, bit 63 for local, neither for
// unspecified. The largest tick count is about 3.2e18 and 2^62 is about 4.6e18, so ticks never
// reach these bits.
constexpr uint64_t utcBit = 1ull << 62;
constexpr uint64_t localBit = 1ull << 63;

// Every test starts and ends on the system clock with a quiet, captured log.
class DateTimeTest : public testing::Test {
 protected:
  void SetUp() override {
    Clock::UseSystem();
    // Saved because the echo setting is global; it is switched off as several tests provoke log
    // lines on purpose.
    echo = Log::echo;
    Log::echo = false;
    Log::StartCapture();
    // Throws away whatever was captured earlier, so that the line counts in a test cover that test
    // alone.
    Log::TakeCaptured();
  }
  void TearDown() override {
    Clock::UseSystem();
    Log::StopCapture();
    Log::TakeCaptured();
    Log::echo = echo;
  }
  bool echo = true;
};

// One moment as calendar fields and as ticks since the start of year 1, so that both directions of
// the conversion can be checked against it.
struct Civil {
  int year, month, day, hour, minute, second;
  int64_t ticks;
  int dayOfYear;
};

// Ticks worked out independently of this code.
const Civil civilDates[] = {
    {1, 1, 1, 0, 0, 0, 0, 1},
    {1, 12, 31, 23, 59, 59, 315359990000000, 365},
    {4, 2, 29, 0, 0, 0, 997056000000000, 60},
    {1600, 2, 29, 6, 0, 0, 504646200000000000, 60},
    {1900, 3, 1, 0, 0, 0, 599317056000000000, 60},  // 1900 has no 29 February
    {1970, 1, 1, 0, 0, 0, 621355968000000000, 1},
    {2000, 2, 29, 12, 34, 56, 630874244960000000, 60},
    {2024, 12, 31, 23, 0, 1, 638712828010000000, 366},
    {9999, 12, 31, 23, 59, 59, 3155378975990000000, 365},
};

TEST_F(DateTimeTest, FieldsAndTicksAgreeOnKnownDates) {
  for (const Civil& c : civilDates) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
    DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(built.Ticks(), c.ticks);
    // Read from the table's ticks and not from `built`, so that an error in one direction cannot
    // cancel the same error in the other.
    DateTime read(c.ticks);
    EXPECT_EQ(read.Year(), c.year);
    EXPECT_EQ(read.Month(), c.month);
    EXPECT_EQ(read.Day(), c.day);
    EXPECT_EQ(read.Hour(), c.hour);
    EXPECT_EQ(read.Minute(), c.minute);
    EXPECT_EQ(read.Second(), c.second);
    EXPECT_EQ(read.DayOfYear(), c.dayOfYear);
  }
  // The last tick of the calendar falls just short of a full second, so its milliseconds read 999.
  EXPECT_EQ(DateTime(DateTime::MaxTicks).Millisecond(), 999);
  EXPECT_EQ(DateTime(2000, 2, 29, 12, 34, 56).ToString(), "2000-02-29 12:34:56");
  EXPECT_EQ(DateTime(2000, 2, 29, 12, 34, 56).Date(), DateTime(2000, 2, 29));
  // Valid dates must not log; a clamp reported here would mean that a good field was taken for a
  // bad one.
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(DateTimeTest, LeapYearsFollowTheGregorianRule) {
  struct Case {
    int year;
    bool leap;
  };
  // Every fourth year is a leap year, except for centuries that 400 does not divide: 1900 is not
  // one, 2000 is.
  for (Case c : {Case{1, false}, Case{4, true}, Case{100, false}, Case{400, true}, Case{1900, false},
                 Case{2000, true}, Case{2023, false}, Case{2024, true}, Case{9996, true}, Case{9999, false}}) {
    EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
}

TEST_F(DateTimeTest, InvalidFieldsAreClampedAndLogged) {
  EXPECT_EQ(DateTime(2023, 2, 29), DateTime(2023, 2, 28));
  // Fields are clamped one by one, with no carry: month 13 becomes 12, and 24:60:61 becomes
  // 23:59:59 instead of running into the next day.
  EXPECT_EQ(DateTime(2023, 13, 1, 24, 60, 61), DateTime(2023, 12, 1, 23, 59, 59));
  EXPECT_EQ(DateTime(0, 1, 1), DateTime::MinValue());
  auto lines = Log::TakeCaptured();
  // One line for each date, however many of its fields were wrong; the second date had four.
  ASSERT_EQ(lines.size(), 3u);
  // The line names both the date asked for and the one used instead.
  EXPECT_NE(lines[0].find("2023-02-29 00:00:00"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("2023-02-28 00:00:00"), std::string::npos) << lines[0];
}

TEST_F(DateTimeTest, AdditionCrossesDaysMonthsAndYears) {
  struct Case {
    // Holds the outcome of the addition written in the row, not the value before it; `result` is
    // what it should equal.
    DateTime start;
    DateTime result;
  };
  const Case cases[] = {
      {DateTime(2024, 2, 28, 23, 59, 30).AddSeconds(45), DateTime(2024, 2, 29, 0, 0, 15)},
      {DateTime(2023, 2, 28, 23, 0, 0).AddMinutes(60), DateTime(2023, 3, 1)},
      {DateTime(2000, 1, 1).AddSeconds(-1), DateTime(1999, 12, 31, 23, 59, 59)},
      {DateTime(2024, 12, 31, 12, 0, 0).AddHours(12), DateTime(2025, 1, 1)},
      {DateTime(1, 1, 1).AddDays(365), DateTime(2, 1, 1)},
      {DateTime(2024, 3, 1) - TimeSpan(0, 0, 1), DateTime(2024, 2, 29, 23, 59, 59)},
      {DateTime(2024, 3, 1) + TimeSpan(0, 5, 0), DateTime(2024, 3, 1, 0, 5, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.start, c.result) << c.start.ToString() << " vs " << c.result.ToString();

  DateTime half = DateTime(2024, 1, 1).AddSeconds(0.5);
  EXPECT_EQ(half.Millisecond(), 500);
  // A single tick survives the addition, so the sum is kept in whole ticks and not in
  // floating-point seconds.
  EXPECT_EQ(half.AddTicks(1).Ticks() - half.Ticks(), 1);
  // Arithmetic passes the kind on. It is checked by itself because == does not look at it.
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddMinutes(5).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, ResultsOutsideTheCalendarClampToItsEnds) {
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  // Adding this to a positive tick count would overflow a signed 64-bit integer, so the limit has
  // to be applied without forming the plain sum.
  EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(INT64_MAX), DateTime::MaxValue());
  EXPECT_EQ(DateTime(2024, 1, 1).AddTicks(INT64_MIN), DateTime::MinValue());
  // Far beyond what 64 bits can hold, where converting the double straight to an integer would be
  // undefined.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(1e300), DateTime::MaxValue());
  // INT64_MIN has no positive counterpart, so subtracting it cannot be done by negating it and
  // adding.
  EXPECT_EQ(DateTime(2024, 1, 1) - TimeSpan(INT64_MIN), DateTime::MaxValue());
  EXPECT_EQ(DateTime(-5), DateTime::MinValue());
}

TEST_F(DateTimeTest, DifferencesAndComparisonsUseTicksOnly) {
  // The kinds differ on purpose: no zone shift may enter the difference or the comparison.
  DateTime a(2024, 2, 28, 0, 0, 0, DateTimeKind::Local);
  DateTime b(2024, 3, 1, 0, 0, 0, DateTimeKind::Utc);
  TimeSpan span = b - a;
  // 2024 has a 29 February, so 28 February to 1 March is two days.
  EXPECT_EQ(span.TotalMinutes(), 2 * 24 * 60);
  EXPECT_EQ(span.TotalSeconds(), 2 * 24 * 3600);
  EXPECT_EQ((a - b).TotalSeconds(), -2 * 24 * 3600);
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Local));
}

TEST_F(DateTimeTest, TimeSpanComponentsTruncateTowardZero) {
  // 4 min 59.75 s reads as 4:59, because components drop the fraction rather than round it.
  TimeSpan countdown = TimeSpan(0, 5, 0) - TimeSpan::FromSeconds(0.25);
  EXPECT_EQ(countdown.Minutes(), 4);
  EXPECT_EQ(countdown.Seconds(), 59);
  // Hours above 24 carry into days: 26 h are 1 day and 2 h. The remaining 2 min 3 s are the 123 in
  // the total below.
  TimeSpan dayAndMore = TimeSpan(26, 2, 3);
  EXPECT_EQ(dayAndMore.Days(), 1);
  EXPECT_EQ(dayAndMore.Hours(), 2);
  EXPECT_EQ(dayAndMore.Minutes(), 2);
  EXPECT_EQ(dayAndMore.TotalSeconds(), 26 * 3600 + 123);
  // -90 s splits into -1 min and -30 s, both with the sign. Rounding down would give -2 min and
  // +30 s.
  TimeSpan negative = -TimeSpan(0, 1, 30);
  EXPECT_EQ(negative.Minutes(), -1);
  EXPECT_EQ(negative.Seconds(), -30);
  EXPECT_EQ(TimeSpan::FromMinutes(1.5), TimeSpan(0, 1, 30));
}

TEST_F(DateTimeTest, BinaryCodeCarriesTheKindInTheTopBits) {
  DateTime moment(2024, 6, 1, 12, 0, 0);
  // A default value is tick 0 of unspecified kind, so its code is plain zero.
  EXPECT_EQ(DateTime().ToBinary(), 0);
  EXPECT_EQ(moment.ToBinary(), moment.Ticks());

  DateTime utc = DateTime::SpecifyKind(moment, DateTimeKind::Utc);
  int64_t utcCode = utc.ToBinary();
  EXPECT_EQ(static_cast<uint64_t>(utcCode), static_cast<uint64_t>(moment.Ticks()) | utcBit);
  EXPECT_EQ(std::to_string(utcCode).size(), 19u);  // a UTC moment reads as a positive 19-digit number

  // A local code depends on the zone, so the clock is fixed at UTC+2 before one is made.
  Clock::SetFixed(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), 2 * 3600);
  DateTime local = DateTime::SpecifyKind(moment, DateTimeKind::Local);
  int64_t localCode = local.ToBinary();
  EXPECT_LT(localCode, 0);
  // The code holds the UTC instant, two hours before the local reading, and not the local ticks.
  EXPECT_EQ(static_cast<uint64_t>(localCode), static_cast<uint64_t>(moment.Ticks() - 2 * hour) | localBit);

  // Runs each kind through the code and back, and includes both ends of the calendar.
  for (DateTime value : {DateTime(), moment, utc, local, DateTime::MaxValue(),
                         DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc)}) {
    DateTime back = DateTime::FromBinary(value.ToBinary());
    EXPECT_EQ(back.Ticks(), value.Ticks()) << value.ToString();
    EXPECT_EQ(back.Kind(), value.Kind()) << value.ToString();
  }
  // Both top bits set still reads as a local value of the same instant.
  DateTime both = DateTime::FromBinary(static_cast<int64_t>(static_cast<uint64_t>(localCode) | utcBit));
  EXPECT_EQ(both.Ticks(), local.Ticks());
  EXPECT_EQ(both.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, LocalCodeKeepsTheInstantAcrossZones) {
  Clock::SetFixed(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), 2 * 3600);
  // 14:05 at UTC+2 is 12:05 UTC, and at UTC-5 that reads 07:05. The wall time changes with the
  // zone, while the instant stays.
  DateTime due(2024, 6, 1, 14, 5, 0, DateTimeKind::Local);
  int64_t code = due.ToBinary();

  Clock::SetFixed(DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc), -5 * 3600);
  DateTime read = DateTime::FromBinary(code);
  EXPECT_EQ(read.Kind(), DateTimeKind::Local);
  EXPECT_EQ(read, DateTime(2024, 6, 1, 7, 5, 0));
  EXPECT_EQ(read.ToUniversalTime(), DateTime(2024, 6, 1, 12, 5, 0));
}

TEST_F(DateTimeTest, LocalCodeBeforeTheFirstUtcInstantWrapsAndReturns) {
  Clock::SetFixed(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 3600);
  DateTime early(1, 1, 1, 0, 30, 0, DateTimeKind::Local);  // its UTC instant lies before 0001-01-01
  int64_t code = early.ToBinary();
  // The value 2 is bit 63 set and bit 62 clear: the wrapped ticks must not spill into the UTC
  // flag.
  EXPECT_EQ(static_cast<uint64_t>(code) >> 62, 2u);
  // 00:30 less one hour is 30 minutes before zero. Kept modulo 2^62 it lands just below the top of
  // the tick bits, less than a day from it, where no real date lies, so a reader can tell it is
  // negative.
  EXPECT_GT(static_cast<uint64_t>(code) & (utcBit - 1), utcBit - TimeSpan::TicksPerDay);
  DateTime back = DateTime::FromBinary(code);
  EXPECT_EQ(back.Ticks(), early.Ticks());
  EXPECT_EQ(back.Kind(), DateTimeKind::Local);
}

TEST_F(DateTimeTest, CodesNamingNoDateAreRefused) {
  const int64_t beyond = DateTime::MaxTicks + 1;
  // One tick past the end is enough for the first two codes. A local code is shifted by the zone
  // when read, so it is put two days past, further than a zone could bring back.
  for (uint64_t code : {static_cast<uint64_t>(beyond), static_cast<uint64_t>(beyond) | utcBit,
                        static_cast<uint64_t>(DateTime::MaxTicks + 2 * TimeSpan::TicksPerDay) | localBit}) {
    DateTime out(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::TryFromBinary(static_cast<int64_t>(code), out)) << code;
    // A refused code leaves the caller's value untouched.
    EXPECT_EQ(out, DateTime(2024, 1, 1));
    DateTime fallback = DateTime::FromBinary(static_cast<int64_t>(code));
    // FromBinary has no way to report a failure, so a bad code gives the default value: tick 0 and
    // no kind.
    EXPECT_EQ(fallback.Ticks(), 0);
    EXPECT_EQ(fallback.Kind(), DateTimeKind::Unspecified);
  }
}

TEST_F(DateTimeTest, FixedClockConvertsWithItsOffsetByKind) {
  Clock::SetFixed(DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc), 2 * 3600);
  struct Case {
    DateTimeKind kind;
    DateTime local;
    DateTime universal;
  };
  DateTime noon(2024, 6, 1, 12, 0, 0);
  // The offset is two hours. A value already of the wanted kind stays as it is, while an
  // unspecified noon moves either way: to 14:00 as if it were UTC, to 10:00 as if it were local.
  const Case cases[] = {
      {DateTimeKind::Utc, DateTime(2024, 6, 1, 14, 0, 0), noon},
      {DateTimeKind::Local, noon, DateTime(2024, 6, 1, 10, 0, 0)},
      {DateTimeKind::Unspecified, DateTime(2024, 6, 1, 14, 0, 0), DateTime(2024, 6, 1, 10, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    DateTime value = DateTime::SpecifyKind(noon, c.kind);
    EXPECT_EQ(value.ToLocalTime(), c.local);
    EXPECT_EQ(value.ToLocalTime().Kind(), DateTimeKind::Local);
    EXPECT_EQ(value.ToUniversalTime(), c.universal);
    EXPECT_EQ(value.ToUniversalTime().Kind(), DateTimeKind::Utc);
  }
  // Two hours past the last tick leaves the calendar, so the result stops at its end. The next
  // check does the same at the start, with 01:00 less two hours.
  DateTime top = DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime();
  EXPECT_EQ(top, DateTime::MaxValue());
  EXPECT_EQ(DateTime(1, 1, 1, 1, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
}

TEST_F(DateTimeTest, FixedClockReadsAndAdvances) {
  Clock::SetFixed(DateTime(2024, 12, 31, 23, 59, 0, DateTimeKind::Utc), -3 * 3600);
  EXPECT_TRUE(Clock::IsFixed());
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 12, 31, 23, 59, 0));
  EXPECT_EQ(Clock::UtcNow().Kind(), DateTimeKind::Utc);
  // Three hours behind UTC, so it is still the evening of the same day.
  EXPECT_EQ(Clock::Now(), DateTime(2024, 12, 31, 20, 59, 0));
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);
  Clock::Advance(90.5);
  // 90.5 s after 23:59:00 is 00:00:30.5 on New Year's Day, which also shows that fractions of a
  // second are kept.
  EXPECT_EQ(Clock::UtcNow(), DateTime(2025, 1, 1, 0, 0, 30).AddSeconds(0.5));

  // A local reading given to SetFixed is taken back to UTC with the same offset.
  Clock::SetFixed(DateTime(2024, 6, 1, 9, 0, 0, DateTimeKind::Local), 3 * 3600);
  EXPECT_EQ(Clock::UtcNow(), DateTime(2024, 6, 1, 6, 0, 0));
  EXPECT_EQ(Clock::Now(), DateTime(2024, 6, 1, 9, 0, 0));
  EXPECT_TRUE(Log::TakeCaptured().empty());
}

TEST_F(DateTimeTest, SystemClockFollowsTheWallClockAndCannotBeAdvanced) {
  // Reads the wall clock apart from Clock, turning nanoseconds into ticks of 100 ns counted from
  // year 1.
  auto ticksNow = [] {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return DateTime::UnixEpochTicks + ns.count() / 100;
  };
  // Taking a reading on each side of the call brackets it exactly, with no guess about how long it
  // takes.
  int64_t before = ticksNow();
  DateTime now = Clock::UtcNow();
  int64_t after = ticksNow();
  EXPECT_FALSE(Clock::IsFixed());
  EXPECT_GE(now.Ticks(), before);
  EXPECT_LE(now.Ticks(), after);
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(Clock::Now().Kind(), DateTimeKind::Local);

  Clock::Advance(3600);
  // A working advance would put UtcNow a full hour ahead. Half an hour tells the two apart and
  // leaves ample room for the time between the readings.
  EXPECT_LT(Clock::UtcNow().Ticks(), ticksNow() + hour / 2);
  // The refused advance is reported in the log, once.
  EXPECT_EQ(Log::TakeCaptured().size(), 1u);
}

// Runs each test under a POSIX TZ rule, so the C library path is tested independently of the machine's zone.
class CLibraryZoneTest : public DateTimeTest {
 protected:
  void SetUp() override {
    DateTimeTest::SetUp();
    // Copied into a string because a later setenv may invalidate the pointer from getenv. No value
    // at all means that TZ was unset.
    if (const char* tz = std::getenv("TZ")) saved = tz;
  }
  void TearDown() override {
    if (saved) {
      setenv("TZ", saved->c_str(), 1);
    } else {
      // A variable that was unset is removed again, since the C library does not treat an empty TZ
      // like a missing one.
      unsetenv("TZ");
    }
    // Makes the C library read the restored zone; changing the variable alone need not reach its
    // cached rules.
    tzset();
    DateTimeTest::TearDown();
  }
  static void Zone(const char* rule) {
    // Alters the environment of the whole process, which TearDown undoes.
    setenv("TZ", rule, 1);
    tzset();
  }
  std::optional<std::string> saved;
};

TEST_F(CLibraryZoneTest, FixedZoneShiftsBothWays) {
  Zone("JST-9");  // POSIX signs run west-positive: this is UTC+9
  DateTime utc(2024, 1, 15, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.ToLocalTime(), DateTime(2024, 1, 15, 9, 0, 0));
  EXPECT_EQ(DateTime(2024, 1, 15, 9, 0, 0, DateTimeKind::Local).ToUniversalTime(), utc);
  EXPECT_EQ(DateTime(2024, 1, 15, 9, 0, 0).ToUniversalTime(), utc);  // unspecified counts as local here
  EXPECT_EQ(DateTime(2024, 1, 15, 0, 0, 0).ToLocalTime(), DateTime(2024, 1, 15, 9, 0, 0));  // and as UTC here

  // The calendar's ends are still converted, and clamped where the shift leaves the range.
  EXPECT_EQ(DateTime(1, 1, 1, 12, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(1, 1, 1, 3, 0, 0));
  // Midnight less nine hours falls before year 1 and is clamped, while noon in the check above has
  // room for the shift.
  EXPECT_EQ(DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime::MinValue());
  EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime(), DateTime::MaxValue());
  EXPECT_EQ(DateTime(9999, 12, 31, 0, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(9999, 12, 31, 9, 0, 0));
}

TEST_F(CLibraryZoneTest, SummerTimeRulesApply) {
  // Five hours behind UTC in winter and four in summer, from the second Sunday of March to the
  // first Sunday of November. January and July therefore need different offsets below.
  Zone("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 1, 15, 7, 0, 0));
  EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc).ToLocalTime(), DateTime(2024, 7, 1, 8, 0, 0));
  EXPECT_EQ(DateTime(2024, 7, 1, 8, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2024, 7, 1, 12, 0, 0));
  EXPECT_EQ(DateTime(2024, 1, 15, 7, 0, 0, DateTimeKind::Local).ToUniversalTime(), DateTime(2024, 1, 15, 12, 0, 0));
}

TEST_F(CLibraryZoneTest, LocalCodeWrittenInOneZoneReadsInAnother) {
  Zone("EST5EDT,M3.2.0,M11.1.0");
  // July is summer time, so 08:05 is 12:05 UTC, which at UTC+9 reads 21:05.
  DateTime due(2024, 7, 1, 8, 5, 0, DateTimeKind::Local);
  int64_t code = due.ToBinary();
  // Read back in the zone it was written in, the code gives the same wall time.
  EXPECT_EQ(DateTime::FromBinary(code).Ticks(), due.Ticks());
  Zone("JST-9");
  EXPECT_EQ(DateTime::FromBinary(code), DateTime(2024, 7, 1, 21, 5, 0));
}
}  // namespace
