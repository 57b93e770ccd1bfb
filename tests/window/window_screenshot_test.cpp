// The game in a real window under a virtual X server: level 1, its own screenshot after three
// seconds, a clean exit, and a picture of the window's size that shows a board; and the level map.
#include <gtest/gtest.h>
#include <cairo.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {
namespace fs = std::filesystem;

// xvfb-run looked up on PATH; empty when it is not installed.
fs::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
    if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// Runs the program with these arguments, directly (no shell), with the environment plus `extra`.
// The exit status, or -1 when it could not start or ran past the deadline.
int RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& extra, std::chrono::seconds deadline) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env(extra);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class WindowScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "chipfall-window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }
  // Runs the game under a virtual X server with `args` after the window size, writing its screenshot to
  // x.png in the test's folder, which also holds the saved game. False when it could not run.
  bool Shoot(const std::vector<std::string>& args, fs::path& shot, std::vector<std::string> env = {}) {
    fs::path xvfb = FindOnPath("xvfb-run");
    if (xvfb.empty()) return false;
    shot = dir / "x.png";
    // A screen larger than the window, in true colour (xvfb-run's default is 640x480 at 8 bits);
    // the dummy audio driver still runs the mixing thread without a sound card. In a sanitizer
    // build the system libraries the window needs (D-Bus, GL drivers) keep memory to the end, so
    // leak checking is left to the unit tests; every other check stays on.
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string sanitizer = std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    std::vector<std::string> command = {xvfb.string(), "-a", "-s", "-screen 0 1280x1024x24", CHIPFALL_GAME_PATH,
                                        "--windowed", "540x960", "--screenshot", shot.string(), "--data-dir", dir.string()};
    command.insert(command.end(), args.begin(), args.end());
    // The sprites' raster cache (and Mesa's shader cache) in the test's folder, not the user's.
    env.insert(env.end(), {"SDL_AUDIODRIVER=dummy", sanitizer, "XDG_CACHE_HOME=" + (dir / "cache").string()});
    return RunProgram(command, env, std::chrono::seconds(120)) == 0;
  }
  fs::path dir;
};

// The pixels of a PNG as cairo's RGB24 words, row by row; empty when it cannot be read.
std::vector<uint32_t> Pixels(const fs::path& file, int& w, int& h) {
  std::vector<uint32_t> out;
  cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
  w = h = 0;
  if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
    w = cairo_image_surface_get_width(png);
    h = cairo_image_surface_get_height(png);
    const int stride = cairo_image_surface_get_stride(png);
    const unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      out.insert(out.end(), row, row + w);
    }
  }
  cairo_surface_destroy(png);
  return out;
}

// On both of SDL's renderers the game may pick: GL, and its software renderer without a device.
TEST_F(WindowScreenshotTest, LevelOneInA540By960WindowShowsABoard) {
  if (FindOnPath("xvfb-run").empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)";
  for (const std::string driver : {"opengl", "software"}) {
    SCOPED_TRACE(driver);
    fs::path shot;
    ASSERT_TRUE(Shoot({"--level", "1", "--after", "3"}, shot, {"SDL_RENDER_DRIVER=" + driver}));
    int w = 0, h = 0;
    const std::vector<uint32_t> pixels = Pixels(shot, w, h);
    ASSERT_FALSE(pixels.empty()) << shot << " is not a readable PNG";
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // Colours to 4 bits a channel, counted: the most common one is the background.
    std::map<uint32_t, long> counts;
    for (uint32_t p : pixels) ++counts[p & 0x00f0f0f0u];
    long most = 0, total = static_cast<long>(w) * h;
    int distinct = 0;
    for (const auto& [colour, n] : counts) {
      most = std::max(most, n);
      distinct += n >= total / 2000;  // colours that are more than a few stray pixels
  }
  EXPECT_GT(total - most, total / 4) << "three quarters of the window or more is one colour";
  EXPECT_GE(distinct, 12) << "too few colours for a board of chips";
  }
}

// After the first win the game opens on the loading bar and then the map, which its own camera draws.
TEST_F(WindowScreenshotTest, ALaterLaunchShowsTheMeadowOfTheLevelMap) {
  if (FindOnPath("xvfb-run").empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)";
  std::ofstream(dir / "store.json") << R"({"version": 1, "entries": {"FirstPass": 1, "Profile_current_level": 1}})";
  fs::path shot;
  ASSERT_TRUE(Shoot({"--after", "3"}, shot));
  int w = 0, h = 0;
  const std::vector<uint32_t> pixels = Pixels(shot, w, h);
  ASSERT_FALSE(pixels.empty()) << shot << " is not a readable PNG";
  long green = 0;
  for (uint32_t p : pixels) {
    const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
    green += g > 120 && g > r + 30 && g > b + 30;
  }
  EXPECT_GT(green, static_cast<long>(pixels.size()) / 3) << "the meadow should fill most of the window";
}
// The first start rasterises the loading screen's sprites and keeps them; the next one reads them
// back and never loads librsvg, whose libraries would cost it start-up time and resident memory.
TEST_F(WindowScreenshotTest, ASecondStartDrawsItsSpritesFromTheCacheWithoutLoadingLibrsvg) {
  if (FindOnPath("xvfb-run").empty()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps installs xvfb and xauth)";
  // The dynamic loader names every library it loads, dlopen'ed ones too, in ld.<pid> files.
  auto loadsLibrsvg = [this](const std::string& run) {
    fs::create_directories(dir / run);
    fs::path shot;
    EXPECT_TRUE(Shoot({"--after", "0.2"}, shot, {"LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (dir / run / "ld").string()}));
    bool loaded = false;
    for (const auto& e : fs::directory_iterator(dir / run)) {
      std::ifstream in(e.path());
      for (std::string line; std::getline(in, line);) loaded |= line.find("file=librsvg-2.so") != std::string::npos;
    }
    return loaded;
  };
  EXPECT_TRUE(loadsLibrsvg("first"));
  EXPECT_FALSE(fs::is_empty(dir / "cache" / "chipfall" / "sprites"));
  EXPECT_FALSE(loadsLibrsvg("second"));
}
}  // namespace
