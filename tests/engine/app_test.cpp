// Application services: scene loads (at once, deferred to the end of a frame, unknown index),
// what a teardown resets, platform identity, and the rules and mechanics of opening links.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/DesktopUrlOpener.h"
#include "engine/app/Screen.h"
#include "engine/backend/headless/HeadlessUrlOpener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/LogCapture.h"

namespace {
// Runs on across the tests of this process and is not set back to zero, so a test reads it first
// and checks the difference.
int teardowns = 0;
// A namespace-scope initialiser is what gets the hook registered before the first test runs. The
// attribute silences the warning about a variable that nobody reads.
[[maybe_unused]] const bool counted = Scene::AddResetHook([] { ++teardowns; });

std::vector<int> built;  // scene indexes in the order their builders ran

// Has no behaviour of its own; a scene's object carries one so that a test can ask whether
// components of a freshly built scene became active.
class Marker : public Component {};

// Asks for scene loads from inside the frame and notes that its frame went on to the end.
class Loader : public Component {
 public:
  // Requested in order within a single Update, so {1, 2} makes two LoadScene calls in one frame.
  std::vector<int> loads;
  // Points at a flag owned by the test. LateUpdate writes through it unchecked, so it must be set
  // before the first Step.
  bool* lateRan = nullptr;
  void Update() override {
    for (int index : loads) Application::LoadScene(index);
  }
  // Follows Update within the frame, so a true flag shows that the load request did not cut the
  // frame short.
  void LateUpdate() override { *lateRan = true; }
};

// Gives each test two registered scenes and one live object made before any load. `old` shows
// whether a teardown happened, and `built` shows which builders ran.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    built.clear();
    for (int index : {1, 2})
      Application::RegisterScene(index, [index] {
        // The index is captured by value because the builder runs long after the loop variable is
        // gone.
        built.push_back(index);
        GameObject::Create("Scene" + std::to_string(index))->AddComponent<Marker>();
      });
    old = GameObject::Create("Old");
  }
  void TearDown() override {
    Scene::Teardown();
    // A teardown leaves the opener installed, and tests hand over one that lives on their own
    // stack, so the pointer has to be dropped here.
    Application::SetUrlOpener(nullptr);
  }
  // Turns false once its object is destroyed, where a raw pointer would dangle.
  Ref<GameObject> old;
};
}  // namespace

TEST_F(AppTest, LoadSceneOutsideAFrameTearsDownAndBuildsAtOnce) {
  int before = teardowns;
  // No frame is running, so the teardown and the build are both finished when the call returns,
  // and no EndFrame is needed.
  Application::LoadScene(2);
  EXPECT_EQ(teardowns, before + 1);
  EXPECT_FALSE(old);
  EXPECT_EQ(GameObject::Find("Old"), nullptr);
  EXPECT_NE(GameObject::Find("Scene2"), nullptr);
  EXPECT_EQ(built, (std::vector<int>{2}));
  EXPECT_EQ(Application::loadedSceneIndex(), 2);

  Scene::Step(1.f / 60);  // the new scene runs
  EXPECT_TRUE(GameObject::Find("Scene2")->GetComponent<Marker>()->isActiveAndEnabled());
}

TEST_F(AppTest, LoadSceneDuringAFrameWaitsForTheEndOfTheFrameAndTheLastCallWins) {
  bool lateRan = false;
  auto* loader = old->AddComponent<Loader>();
  loader->loads = {1, 2};
  loader->lateRan = &lateRan;
  int before = teardowns;

  // Update asks for both loads and LateUpdate still runs. Step does not carry out the request, so
  // the old scene must be whole afterwards.
  Scene::Step(1.f / 60);
  EXPECT_TRUE(lateRan);
  EXPECT_TRUE(old);
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(teardowns, before);

  // Two requests lead to one teardown and one build: scene 2 replaced scene 1 as the pending load.
  Application::EndFrame();
  EXPECT_FALSE(old);
  EXPECT_EQ(built, (std::vector<int>{2}));
  EXPECT_EQ(teardowns, before + 1);
  Application::EndFrame();  // nothing left to load
  EXPECT_EQ(built, (std::vector<int>{2}));
}

TEST_F(AppTest, LoadSceneFromABuilderWaitsForTheNextEndOfFrame) {
  // Loading at once here would tear down the scene its builder is still making. Index 3 stays
  // registered after this test, so the test for an unknown index must use a number that no test
  // registers.
  Application::RegisterScene(3, [] {
    built.push_back(3);
    GameObject::Create("Splash");
    Application::LoadScene(1);
  });
  Application::LoadScene(3);
  EXPECT_EQ(built, (std::vector<int>{3}));
  EXPECT_NE(GameObject::Find("Splash"), nullptr);
  Scene::Step(1.f / 60);
  Application::EndFrame();
  EXPECT_EQ(built, (std::vector<int>{3, 1}));
  EXPECT_EQ(GameObject::Find("Splash"), nullptr);
  EXPECT_EQ(Application::loadedSceneIndex(), 1);
}

TEST_F(AppTest, UnknownSceneIndexIsLoggedAndChangesNothing) {
  LogCapture log;
  // The index is looked up before anything is torn down, so a wrong one leaves the current scene
  // standing.
  int before = teardowns;
  Application::LoadScene(7);
  auto lines = log.Take();
  // ASSERT rather than EXPECT, because lines[0] must not be read when nothing was logged.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], "LoadScene(7)");
  EXPECT_TRUE(old);
  EXPECT_EQ(teardowns, before);
  // -1 means that no scene is loaded. It also holds after tests that did load one, because their
  // TearDown puts it back.
  EXPECT_EQ(Application::loadedSceneIndex(), -1);
}

TEST_F(AppTest, TeardownResetsTheGamesSettingsButKeepsThePlatformsAndAQuitSurvivesALoad) {
  HeadlessUrlOpener opener;
  Application::SetUrlOpener(&opener);
  // The opener, the platform and the screen size belong to the platform layer and outlast a
  // teardown. The settings after them belong to the game and return to their defaults.
  Application::platform = RuntimePlatform::Android;
  Screen::width = 640;
  Application::runInBackground = true;
  Application::targetFrameRate = 30;
  Screen::sleepTimeout = SleepTimeout::NeverSleep;
  Application::Quit();

  Application::LoadScene(1);
  // The load went through a teardown, yet the quit request is still set; a scene change in the
  // same frame must not cancel it.
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_FALSE(Application::runInBackground);
  EXPECT_EQ(Application::targetFrameRate, -1);
  EXPECT_EQ(Screen::sleepTimeout, SleepTimeout::SystemSetting);

  Scene::Teardown();
  // A teardown outside a load does clear the request, so it cannot leak into the next test.
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::platform, RuntimePlatform::Android);
  EXPECT_EQ(Screen::width, 640);
  EXPECT_EQ(Application::urlOpener(), &opener);
  Application::LoadScene(2);  // registrations outlive teardowns
  EXPECT_EQ(built, (std::vector<int>{1, 2}));

  // Teardown does not touch these two, so they are set by hand for the tests that follow.
  Application::platform = RuntimePlatform::LinuxPlayer;
  Screen::width = 1080;
}

TEST(ApplicationPlatformTest, EditorAndMobileFollowThePlatform) {
  struct Case {
    RuntimePlatform platform;
    bool editor, mobile;
  };
  const Case cases[] = {
      {RuntimePlatform::LinuxPlayer, false, false},   {RuntimePlatform::WindowsPlayer, false, false},
      {RuntimePlatform::OSXPlayer, false, false},     {RuntimePlatform::LinuxEditor, true, false},
      {RuntimePlatform::WindowsEditor, true, false},  {RuntimePlatform::OSXEditor, true, false},
      {RuntimePlatform::IPhonePlayer, false, true},   {RuntimePlatform::Android, false, true},
      {RuntimePlatform::WebGLPlayer, false, false},
  };
  // No fixture and no teardown restores the platform. The loop uses only EXPECT, which does not
  // return early, so the restore at the end is reached even when a row fails.
  RuntimePlatform saved = Application::platform;
  for (const Case& c : cases) {
    Application::platform = c.platform;
    EXPECT_EQ(Application::isEditor(), c.editor) << static_cast<int>(c.platform);
    EXPECT_EQ(Application::isMobilePlatform(), c.mobile) << static_cast<int>(c.platform);
  }
  Application::platform = saved;
}

// --- links ---

TEST_F(AppTest, OpenURLHandsOnlyCleanHttpLinksToTheOpenerUnchanged) {
  // Records links instead of starting a program, so `opened` shows exactly what got past the
  // check.
  HeadlessUrlOpener opener;
  Application::SetUrlOpener(&opener);
  LogCapture log;
  using namespace std::string_view_literals;
  // Each row breaks a rule: no scheme or a wrong one, no host, a blank, a control byte or a
  // non-ASCII byte. The last row needs the sv suffix, since a plain literal would be measured only
  // up to its NUL.
  const std::string_view refused[] = {
      "",
      "ftp://example.com/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "example.com",
      "http://",
      "https:///path",
      "http:example.com",
      " https://example.com",
      "https://exa mple.com",
      "https://example.com/\nrm -rf x",
      "https://example.com/\ta",
      "https://example.com/\x7f",
      "https://example.com/caf\xc3\xa9",
      "https://example.com/\0x"sv,  // a C-string reader would stop at the NUL and pass the rest
  };
  for (std::string_view url : refused) {
    Application::OpenURL(url);
    // Taken once for each link, so the count of one belongs to this link and not to the loop so
    // far.
    auto lines = log.Take();
    ASSERT_EQ(lines.size(), 1u) << UrlOpener::Printable(url);
    EXPECT_PRED2(Contains, lines[0], "OpenURL refused");
  }
  EXPECT_TRUE(opener.opened.empty());

  Application::OpenURL("https://example.com/\nx");
  EXPECT_PRED2(Contains, log.Take().at(0), "https://example.com/\\x0ax");  // the log line stays one line

  // Quotes, backticks and `$(` are not grounds for refusal, and an upper-case scheme is accepted
  // without being rewritten.
  const std::string accepted[] = {
      "https://example.com/a?b=c&d=$(e);f|g'h\"`i`<j>",
      "HTTP://EXAMPLE.COM",
      "http://localhost:8080/#top",
  };
  for (const std::string& url : accepted) Application::OpenURL(url);
  EXPECT_TRUE(log.Take().empty());
  EXPECT_EQ(opener.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST_F(AppTest, OpenURLWithoutAnOpenerIsLogged) {
  LogCapture log;
  // The link is well formed, so the logged line can only come from the absent opener and not from
  // the link check.
  Application::OpenURL("https://example.com");
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_PRED2(Contains, lines[0], "no link opener");
}

namespace {
// A scratch directory that is also the working directory while the test runs.
class ScratchDir {
 public:
  ScratchDir() {
    // mkdtemp replaces the six X characters in place, so it needs this writable buffer rather than
    // a temporary or a literal.
    std::string name = (std::filesystem::temp_directory_path() / "chipfall-url-XXXXXX").string();
    path_ = mkdtemp(name.data());
    // Must be read before the directory changes, or the destructor would have nowhere to return
    // to.
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDir() {
    // Leave first, then delete; otherwise the process would be left standing in a directory that
    // no longer exists.
    std::filesystem::current_path(saved_);
    std::filesystem::remove_all(path_);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, saved_;
};
}  // namespace

TEST(DesktopUrlOpenerTest, StartsTheProgramWithTheLinkAsItsOneArgumentAndNoShell) {
  ScratchDir dir;
  // `touch` makes a file named by its argument: the link "http://example.com/<name>" is the path
  // http:/example.com/<name>. A shell would also run the substitutions and make "pwned" files.
  std::filesystem::create_directories(dir.path() / "http:" / "example.com");
  // `${IFS}` becomes a blank only in a shell, so the link itself holds none and passes the check.
  // There is no slash either, so the whole text is one file name.
  const std::string name = "a;b$(touch${IFS}pwned)`touch${IFS}pwned2`|c&d'e\"f";
  DesktopUrlOpener opener;
  opener.program = "touch";
  opener.Open("http://example.com/" + name);
  // Waits for the child to finish; without it the checks below could run before `touch` has made
  // its file.
  opener.Reap(true);

  EXPECT_TRUE(std::filesystem::exists(dir.path() / "http:" / "example.com" / name));
  // Lists the whole tree instead of looking for one file, so anything made by a side effect shows
  // up as an extra entry.
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
    made.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
  // Directory iteration has no fixed order, and the comparison needs one.
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, (std::vector<std::string>{"http:", "http:/example.com", "http:/example.com/" + name}));
}

TEST(DesktopUrlOpenerTest, RefusesBadLinksItselfAndLogsAProgramThatWillNotStart) {
  LogCapture log;
  DesktopUrlOpener opener;
  opener.program = "chipfall-no-such-program";
  // Called directly, without Application::OpenURL in front, so the refusal has to come from the
  // opener's own check.
  opener.Open("file:///etc/passwd");
  opener.Open("https://example.com");
  // No Reap comes before this: a failed start is already logged when Open returns. Two lines in
  // all also show that the refused link was not tried as well.
  auto lines = log.Take();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_PRED2(Contains, lines[0], "OpenURL refused");
  EXPECT_PRED2(Contains, lines[1], "could not start chipfall-no-such-program");
}
