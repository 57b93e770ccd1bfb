// Side tables and side arithmetic, the wait-for-condition routine, and the text helpers.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

// What each helper must answer for one side: the offset, the opposite side, and the straight sides
// it is made of. TopRight is (1, 1) and splits into Right and Top; a straight side has Null for
// the part it lacks.
struct SideCase {
  Side side;
  int dx, dy;
  Side mirror, horizontal, vertical;
};

// The last two rows are values outside the enum. They must behave like Null, with no offset and
// Null for every answer.
const SideCase sideCases[] = {
    {Side::Null, 0, 0, Side::Null, Side::Null, Side::Null},
    {Side::Top, 0, 1, Side::Bottom, Side::Null, Side::Top},
    {Side::Bottom, 0, -1, Side::Top, Side::Null, Side::Bottom},
    {Side::Right, 1, 0, Side::Left, Side::Right, Side::Null},
    {Side::Left, -1, 0, Side::Right, Side::Left, Side::Null},
    {Side::TopRight, 1, 1, Side::BottomLeft, Side::Right, Side::Top},
    {Side::TopLeft, -1, 1, Side::BottomRight, Side::Left, Side::Top},
    {Side::BottomRight, 1, -1, Side::TopLeft, Side::Right, Side::Bottom},
    {Side::BottomLeft, -1, -1, Side::TopRight, Side::Left, Side::Bottom},
    {static_cast<Side>(9), 0, 0, Side::Null, Side::Null, Side::Null},
    {static_cast<Side>(-3), 0, 0, Side::Null, Side::Null, Side::Null},
};

}  // namespace

TEST(SideHelpers, TableOfOffsetsMirrorsAndComponents) {
  for (const SideCase& c : sideCases) {
    SCOPED_TRACE(static_cast<int>(c.side));
    EXPECT_EQ(Utils::SideOffsetX(c.side), c.dx);
    EXPECT_EQ(Utils::SideOffsetY(c.side), c.dy);
    EXPECT_EQ(Utils::MirrorSide(c.side), c.mirror);
    EXPECT_EQ(Utils::SideHorizontal(c.side), c.horizontal);
    EXPECT_EQ(Utils::SideVertical(c.side), c.vertical);
  }
}

TEST(SideHelpers, AllSidesTurnClockwiseFromTopAndTheOtherTablesKeepTheirOrder) {
  EXPECT_EQ(Utils::allSides[0], Side::Top);
  // The index wraps, so the step from the last side back to Top is checked as well. For Top (0, 1)
  // to TopRight (1, 1) the product is 0 * 1 - 1 * 1 = -1.
  for (size_t i = 0; i < 8; i++) {
    Side a = Utils::allSides[i], b = Utils::allSides[(i + 1) % 8];
    // Clockwise with y up: the cross product of consecutive directions is negative.
    int cross = Utils::SideOffsetX(a) * Utils::SideOffsetY(b) - Utils::SideOffsetY(a) * Utils::SideOffsetX(b);
    EXPECT_LT(cross, 0) << SideName(a) << " -> " << SideName(b);
  }
  // Negative products alone would also allow quarter turns that run through four sides twice, so
  // the eight entries must be different too.
  std::set<Side> seen(Utils::allSides.begin(), Utils::allSides.end());
  EXPECT_EQ(seen.size(), 8u);
  EXPECT_EQ(Utils::straightSides, (std::array<Side, 4>{Side::Top, Side::Bottom, Side::Right, Side::Left}));
  EXPECT_EQ(Utils::slantedSides,
            (std::array<Side, 4>{Side::TopLeft, Side::TopRight, Side::BottomRight, Side::BottomLeft}));
}

TEST(SideHelpers, RotateSideWrapsBothWaysAndStartsNullBeforeTop) {
  struct Case {
    Side side;
    int steps;
    Side expected;
  };
  // A side counts as its place in allSides, Top being 0 and TopLeft 7; Null and unknown values
  // count as -1. The sum wraps modulo 8 and is never negative: Top by -9 gives 7, TopLeft, and
  // Null by 0 gives -1, also TopLeft. Null by INT_MIN would overflow an int if the two were simply
  // added, so the wrapping has to cope with extreme steps.
  const Case cases[] = {
      {Side::Null, 1, Side::Top},           {Side::TopLeft, 1, Side::Top},
      {Side::Top, -1, Side::TopLeft},       {Side::Bottom, 1, Side::BottomLeft},
      {Side::Bottom, 2, Side::Left},        {Side::Bottom, -1, Side::BottomRight},
      {Side::Bottom, -2, Side::Right},      {Side::Top, 8, Side::Top},
      {Side::Top, -9, Side::TopLeft},       {Side::Right, 0, Side::Right},
      {Side::Null, 0, Side::TopLeft},       {Side::Null, -1, Side::Left},
      {static_cast<Side>(42), 1, Side::Top}, {Side::Top, INT_MAX, Side::TopLeft},
      {Side::Null, INT_MIN, Side::TopLeft}, {Side::Top, 1000001, Side::TopRight},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utils::RotateSide(c.side, c.steps), c.expected)
        << SideName(c.side) << " by " << c.steps << " gave " << SideName(Utils::RotateSide(c.side, c.steps));
}

TEST(UtilsText, ToTimerFormatRoundsUpToWholeSeconds) {
  // Rounding comes before the split into minutes, so 59.5 becomes 60 and carries over to 01:00.
  // Minutes don't turn into hours and may take three digits: 6000 / 60 = 100. Times below zero
  // show as zero.
  const std::pair<float, const char*> cases[] = {
      {0, "00:00"},      {5.01f, "00:06"},   {0.001f, "00:01"},   {59.5f, "01:00"},     {60, "01:00"},
      {65.2f, "01:06"},  {600, "10:00"},     {3599.5f, "60:00"},  {5999, "99:59"},      {6000, "100:00"},
      {-3.5f, "00:00"},
  };
  for (auto [t, text] : cases) EXPECT_EQ(Utils::ToTimerFormat(t), text) << t;
}

TEST(UtilsText, StringReplaceAtChangesOneCharacterInsideTheText) {
  EXPECT_EQ(Utils::StringReplaceAt("abc", 1, 'x'), "axc");
  EXPECT_EQ(Utils::StringReplaceAt("abc", 0, 'x'), "xbc");
  // Index 3 equals the length and is the first one outside. Such an index returns the text
  // unchanged and doesn't append.
  EXPECT_EQ(Utils::StringReplaceAt("abc", 3, 'x'), "abc");
  EXPECT_EQ(Utils::StringReplaceAt("abc", -1, 'x'), "abc");
  EXPECT_EQ(Utils::StringReplaceAt("", 0, 'x'), "");
}

TEST(UtilsText, GenerateKeyDrawsLettersAndDigitsIndependentlyOfTheGameSeed) {
  EXPECT_EQ(Utils::GenerateKey(0), "");
  EXPECT_EQ(Utils::GenerateKey(-4), "");
  Random::InitState(7);
  std::string a = Utils::GenerateKey(32);
  // The same seed again would repeat a key drawn from the game's generator. Two equal keys of 32
  // characters by chance are practically impossible.
  Random::InitState(7);
  std::string b = Utils::GenerateKey(32);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  // The cast matters because isalnum is undefined for negative values, which a plain char may
  // have.
  for (char c : a + b) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
}

TEST(UtilsText, GetDataValueForKeyIsNoneForAMissingKey) {
  std::map<std::string, int> values = {{"seed", 3}};
  // The fallback -1 isn't in the map, so a 3 can only come from the stored entry.
  EXPECT_EQ(Utils::GetDataValueForKey(values, "seed").value_or(-1), 3);
  EXPECT_FALSE(Utils::GetDataValueForKey(values, "live").has_value());
}

class UtilsWaitForTest : public ::testing::Test {
 protected:
  // An empty component, needed because routines run on a component of an object in the scene.
  class Host : public Component {};
  void SetUp() override {
    host = GameObject::Create("host")->AddComponent<Host>();
    Scene::Step(1.f / 60);  // the first evaluation sees a normal frame time
  }
  void TearDown() override { Scene::Teardown(); }
  Host* host = nullptr;
};

TEST_F(UtilsWaitForTest, EndsOnlyAfterTheConditionHeldWithoutABreakForLongerThanTheDelay) {
  struct Case {
    const char* name;
    float delay;
    std::function<bool(int)> heldOnFrame;  // frame 0 is the start
    int endsOnFrame;  // -1: still waiting after 120 frames
  };
  // A break starts the count over. In the last row frame 1 breaks it; frames 2 and 3 hold, which
  // makes two sixtieths against a delay of one, and the caller goes on in frame 4. In the third
  // row a single held frame only equals the delay, and the next one breaks it again.
  const Case cases[] = {
      {"delay 0 ends after the first frame it held", 0, [](int f) { return f >= 3; }, 4},
      {"false every other frame never ends", 0.05f, [](int f) { return f % 2 == 0; }, -1},
      {"exactly one frame is not more than one frame", 1.f / 60, [](int f) { return f % 2 == 0; }, -1},
      {"two frames in a row are", 1.f / 60, [](int f) { return f != 1; }, 4},
  };
  for (const Case& c : cases) {
    // Both are captured by reference: the condition reads the frame the loop below is in, and the
    // routine notes when it got past the wait.
    int frame = 0, endedOn = -1;
    // The lambda has to outlive the routine, because a coroutine reaches the captures through the
    // lambda object and doesn't keep copies.
    auto run = [&]() -> Routine {
      co_await Utils::WaitFor([&] { return c.heldOnFrame(frame); }, c.delay);
      endedOn = frame;
    };
    host->StartRoutine(run());
    // Stops as soon as the routine has ended; a wait that never ends runs all 120 frames and
    // leaves endedOn at -1.
    for (frame = 1; frame <= 120 && endedOn < 0; frame++) Scene::Step(1.f / 60);
    EXPECT_EQ(endedOn, c.endsOnFrame) << c.name;
    // The cases that never end are still waiting here. They refer to this pass's frame, endedOn
    // and lambda, which are gone in the next pass, so they must not run again.
    host->StopAllRoutines();
  }
}

TEST_F(UtilsWaitForTest, NeverEndsWhileTheGameClockStandsStill) {
  bool ended = false;
  auto run = [&]() -> Routine {
    co_await Utils::WaitFor([] { return true; }, 0);
    ended = true;
  };
  // The time held is measured on the game clock. With the clock stopped it stays at 0, which is
  // not more than even a delay of 0, so a condition that is true throughout doesn't end the wait.
  Time::timeScale = 0;
  Scene::Step(1.f / 60);  // the clock stands from this frame on
  host->StartRoutine(run());
  for (int i = 0; i < 30; i++) Scene::Step(1.f / 60);
  EXPECT_FALSE(ended);
  // With the clock running again the same routine must finish within two frames: the stop delayed
  // the wait but didn't break it.
  Time::timeScale = 1;
  Scene::Step(1.f / 60);
  Scene::Step(1.f / 60);
  EXPECT_TRUE(ended);
}
