// The headless backend: fixed frames, stepping by frames, seconds and condition, scripted input
// through Input and the UI, what it installs, and repeatable runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {
// Notes, in each Update, what the frame looked like: its number, the mouse and a random draw.
class Recorder : public Component {
 public:
  // One frame as the component saw it. The defaulted equality lets two whole runs be compared as
  // vectors, and it compares the float draw exactly, so a single differing draw makes the runs
  // unequal.
  struct Seen {
    uint64_t frame;
    bool down;
    Vector3 mouse;
    float draw;
    bool operator==(const Seen&) const = default;
  };
  // Borrowed from the test and used unchecked in Update, so it must be set before the first step.
  std::vector<Seen>* log = nullptr;
  void Update() override {
    log->push_back({Time::frameCount, Input::GetMouseButtonDown(0), Input::mousePosition, Random::value()});
  }
};

class HeadlessBackendTest : public ::testing::Test {
 protected:
  void TearDown() override { Scene::Teardown(); }
};
}  // namespace

TEST_F(HeadlessBackendTest, EachStepIsOneFixedFrameOfRealTime) {
  HeadlessBackend standard;
  standard.Step();
  EXPECT_EQ(Time::frameCount, 1u);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.f / 60);
  // The frame count starts over for the second backend: its four steps read 4, not 5.
  Scene::Teardown();

  HeadlessSettings settings;
  settings.frameTime = 0.05f;
  HeadlessBackend slow(settings);
  // Half speed slows scaled time alone: four frames of 0.05 s give 0.2 s unscaled and 0.1 s
  // scaled.
  Time::timeScale = 0.5f;
  slow.StepFrames(4);
  EXPECT_EQ(Time::frameCount, 4u);
  EXPECT_NEAR(Time::unscaledTime, 0.2, 1e-6);
  EXPECT_NEAR(Time::time, 0.1, 1e-6);

  // A frame time of 0 would never move time on, so the backend falls back to 1/60.
  settings.frameTime = 0;
  EXPECT_FLOAT_EQ(HeadlessBackend(settings).frameTime(), 1.f / 60);
}

TEST_F(HeadlessBackendTest, StepSecondsStepsWholeFramesRoundedUp) {
  HeadlessBackend backend;
  const float f = 1.f / 60;
  // A part of a frame costs a whole one, so 2.5 frames become 3, while one second must stay at 60
  // although 1/60 is not exact as a float. Zero and negative times step nothing.
  const std::pair<float, int> cases[] = {{1.f, 60}, {f, 1}, {0.5f * f, 1}, {2.5f * f, 3}, {0.f, 0}, {-1.f, 0}};
  for (auto [seconds, frames] : cases) {
    // One backend runs all the cases, so the frame count keeps growing and the difference is what
    // counts.
    uint64_t before = Time::frameCount;
    backend.StepSeconds(seconds);
    EXPECT_EQ(Time::frameCount - before, static_cast<uint64_t>(frames)) << seconds;
  }
}

TEST_F(HeadlessBackendTest, StepUntilStopsAtTheFirstFrameWhereItHoldsOrReportsATimeout) {
  HeadlessBackend backend;
  // The limit is in seconds, here 60 frames. The condition is tried after each frame, so stepping
  // ends exactly at frame 5.
  EXPECT_TRUE(backend.StepUntil([] { return Time::frameCount >= 5; }, 1));
  EXPECT_EQ(Time::frameCount, 5u);

  EXPECT_TRUE(backend.StepUntil([] { return true; }, 1));
  EXPECT_EQ(Time::frameCount, 5u);  // already true: no frame

  // Half a second is 30 frames, so the timeout leaves the count at 5 + 30 = 35.
  EXPECT_FALSE(backend.StepUntil([] { return false; }, 0.5f));
  EXPECT_EQ(Time::frameCount, 35u);
}

TEST_F(HeadlessBackendTest, TheScriptReachesInputAndTheUiBeforeTheFramesUpdate) {
  HeadlessBackend backend;
  std::vector<Recorder::Seen> seen;
  GameObject::Create("recorder")->AddComponent<Recorder>()->log = &seen;

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* button = GameObject::Create("Button", &canvas->transform);
  RectTransform* rt = RectTransform::Ensure(button);
  // Anchors from corner to corner with no extra size stretch the button over its whole parent, so
  // the tap below lands on it.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  button->AddComponent<Image>();
  int clicks = 0;
  button->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });

  // This queues the tap. The first frame's Update sees the press, and after the second frame the
  // whole tap has made one click.
  backend.input.Tap(PointerKind::Mouse, {100, 200});
  backend.StepFrames(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[0].mouse, Vector3(100, 200, 0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(HeadlessBackendTest, SoundRecordKeepsTheLatestStartsAndMarksStayGood) {
  HeadlessAudioOutput out;
  auto start = [&](int n) {
    PlayedSound sound;
    sound.clip = std::to_string(n);
    out.Started(sound);
  };
  size_t early = out.Mark();
  for (int n = 0; n < 20000; ++n) start(n);
  EXPECT_LE(out.played.size(), HeadlessAudioOutput::keptMax);
  EXPECT_GE(out.played.size(), HeadlessAudioOutput::keptMin);
  // The mark counts every start so far, not a position in the trimmed list, which is why it reads
  // 20000 while fewer sounds are kept.
  EXPECT_EQ(out.Mark(), 20000u);
  EXPECT_EQ(out.played.back().clip, "19999");

  size_t mark = out.Mark();
  start(20000);
  start(20001);
  EXPECT_EQ(out.NamesSince(mark), (std::vector<std::string>{"20000", "20001"}));
  // A mark older than the record lists what is left, oldest first.
  std::vector<std::string> all = out.NamesSince(early);
  EXPECT_EQ(all.size(), out.played.size());
  EXPECT_EQ(all.front(), out.played.front().clip);
  EXPECT_EQ(out.Since(out.Mark()).size(), 0u);
}

TEST_F(HeadlessBackendTest, InstallsItsScreenPlatformAudioAndLinksAndUninstallsThem) {
  {
    // The inner scope ends the backend's life before the checks on what it leaves installed.
    HeadlessSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.platform = RuntimePlatform::IPhonePlayer;
    HeadlessBackend backend(settings);
    EXPECT_TRUE(Screen::isLandscape());
    EXPECT_TRUE(Application::isMobilePlatform());

    auto* source = GameObject::Create("sfx")->AddComponent<AudioSource>();
    backend.StepFrames(3);
    size_t mark = backend.audio.Mark();
    // Ten samples at 100 per second last 0.1 s, or six frames. The sound is still playing after
    // one frame and over after seven.
    source->PlayOneShot(AudioClip::Create("Buy", std::vector<float>(10), 1, 100));
    backend.Step();
    EXPECT_EQ(backend.audio.NamesSince(mark), (std::vector<std::string>{"Buy"}));
    // The start is stamped with the count when PlayOneShot was called, 3, not with the 4 reached
    // by the step after it.
    EXPECT_EQ(backend.audio.played.back().frame, 3u);
    ASSERT_EQ(backend.audio.playing.size(), 1u);  // 0.1 s clip, one frame in
    backend.StepFrames(6);
    EXPECT_TRUE(backend.audio.playing.empty());

    Application::OpenURL("https://example.com/chipfall");
    EXPECT_EQ(backend.links.opened, (std::vector<std::string>{"https://example.com/chipfall"}));
  }
  // Both pointers must be cleared, or they would point into the destroyed backend.
  EXPECT_EQ(AudioListener::output(), nullptr);
  EXPECT_EQ(Application::urlOpener(), nullptr);
  // Screen size and platform are static, so they are set by hand to keep this test's phone and
  // landscape values from reaching later tests.
  Screen::width = 1080;
  Screen::height = 1920;
  Application::platform = RuntimePlatform::LinuxPlayer;
}

TEST_F(HeadlessBackendTest, ASceneLoadAskedForInAFrameHappensWithinThatStep) {
  class Asker : public Component {
   public:
    void Update() override { Application::LoadScene(41); }
  };
  Application::RegisterScene(41, [] { GameObject::Create("Level"); });
  HeadlessBackend backend;
  GameObject::Create("Menu")->AddComponent<Asker>();
  // Update asks for the load in the middle of the frame, yet one Step is enough for the old object
  // to be gone and the new one made.
  backend.Step();
  EXPECT_EQ(GameObject::Find("Menu"), nullptr);
  EXPECT_NE(GameObject::Find("Level"), nullptr);
  EXPECT_EQ(Application::loadedSceneIndex(), 41);
}

TEST_F(HeadlessBackendTest, TheSameSeedAndScriptGiveTheSameFrames) {
  auto run = [](uint32_t seed) {
    HeadlessSettings settings;
    settings.seed = seed;
    HeadlessBackend backend(settings);
    std::vector<Recorder::Seen> seen;
    GameObject::Create("recorder")->AddComponent<Recorder>()->log = &seen;
    backend.input.Drag(PointerKind::Mouse, {10, 10}, {300, 0}, 5).Wait(3).Tap(PointerKind::Mouse, {50, 60});
    backend.StepFrames(15);
    // Clears the recorder while the vector it points to still exists, and lets the next run count
    // its frames from the start, which the comparison of frame numbers needs.
    Scene::Teardown();
    return seen;
  };
  std::vector<Recorder::Seen> first = run(7);
  ASSERT_EQ(first.size(), 15u);
  EXPECT_EQ(run(7), first);
  // The script is the same for both seeds, so the difference has to come from the draws. Without
  // this check a backend that ignored its seed would pass.
  EXPECT_NE(run(8), first);  // the runs do depend on the seed
}
