// The sprites' raster cache: entries read back exactly as written, damaged or foreign files and
// changed pictures never used, the folder trimmed least recently used first; and sprites drawn
// from it look exactly as freshly rasterised ones.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/sdl/BuiltInTextures.h"
#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/backend/sdl/SpriteRasterCache.h"
#include "engine/backend/sdl/SpriteTextures.h"

namespace {
namespace fs = std::filesystem;

class RasterCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("chipfall-raster-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    cache.Open(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
  SpriteRasterCache cache;
};

TEST_F(RasterCacheTest, PixelsAndSizesReadBackAsWrittenForTheSamePictureOnly) {
  const uint64_t key = SpriteRasterCache::Fingerprint("chip_red", "<svg>red</svg>");
  EXPECT_NE(key, SpriteRasterCache::Fingerprint("chip_red", "<svg>blue</svg>"));
  EXPECT_NE(key, SpriteRasterCache::Fingerprint("chip_blue", "<svg>red</svg>"));
  const std::vector<uint32_t> pixels = {0xff102030, 0x00000000, 0x80ff0000, 0xffffffff, 0x01020304, 0xdeadbeef};
  std::vector<uint32_t> read;
  EXPECT_FALSE(cache.LoadPixels(key, 3, 2, read));
  cache.SavePixels(key, 3, 2, pixels);
  cache.SaveSize(key, 128, 64.5);
  ASSERT_TRUE(cache.LoadPixels(key, 3, 2, read));
  EXPECT_EQ(read, pixels);
  EXPECT_FALSE(cache.LoadPixels(key, 2, 3, read)) << "another size is another entry";
  double w = 0, h = 0;
  ASSERT_TRUE(cache.LoadSize(key, w, h));
  EXPECT_EQ(w, 128);
  EXPECT_EQ(h, 64.5);
  // No half-written file is left beside the entries, and no sprite name shows in a file name.
  for (const fs::path& f : Files()) {
    EXPECT_EQ(f.string().find("part"), std::string::npos) << f;
    EXPECT_EQ(f.string().find("chip"), std::string::npos) << f;
  }

  SpriteRasterCache off;
  off.SavePixels(key, 3, 2, pixels);
  EXPECT_FALSE(off.LoadPixels(key, 3, 2, read));
}

// A file cut short, one grown, one whose header names another size or another format, one from
// another version: each is a miss, never a crash or wrong pixels.
TEST_F(RasterCacheTest, DamagedOrForeignFilesAreNotUsed) {
  const uint64_t key = SpriteRasterCache::Fingerprint("panel", "<svg/>");
  const std::vector<uint32_t> pixels(4 * 4, 0xff00ff00);
  cache.SavePixels(key, 4, 4, pixels);
  ASSERT_EQ(Files().size(), 1u);
  const fs::path entry = dir / Files()[0];
  std::string good;
  {
    std::ifstream in(entry, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string other = good;
  other[8] = 5;  // width 5 in the header of a 4 x 4 entry
  std::string magic = good;
  magic[0] = 'X';
  std::string version = good;
  version[4] = static_cast<char>(SpriteRasterCache::formatVersion + 1);
  for (const std::string& bytes : {good.substr(0, good.size() - 1), good + "x", good.substr(0, 10), other, magic,
                                   version, std::string()}) {
    std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    std::vector<uint32_t> read;
    EXPECT_FALSE(cache.LoadPixels(key, 4, 4, read)) << bytes.size() << " bytes";
    EXPECT_TRUE(read.empty());
  }
  std::ofstream(dir / (Files()[0].stem().string().substr(0, 16) + ".size"), std::ios::binary) << "CFSZ";
  double w = 0, h = 0;
  EXPECT_FALSE(cache.LoadSize(key, w, h));
}

TEST_F(RasterCacheTest, TheFolderIsTrimmedLeastRecentlyUsedFirst) {
  const std::vector<uint32_t> pixels(16 * 16, 0xffffffff);  // 1 KiB and a header each
  cache.Open(dir, 3 * 1100);
  const auto start = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) {
    cache.SavePixels(static_cast<uint64_t>(i + 1), 16, 16, pixels);
    for (const fs::path& f : Files())
      if (f.string().starts_with("000000000000000" + std::to_string(i + 1)))
        fs::last_write_time(dir / f, start + std::chrono::minutes(i));
  }
  ASSERT_EQ(Files().size(), 3u);
  std::vector<uint32_t> read;
  ASSERT_TRUE(cache.LoadPixels(1, 16, 16, read));  // the oldest, now used again
  cache.SavePixels(4, 16, 16, pixels);
  EXPECT_TRUE(cache.LoadPixels(1, 16, 16, read));
  EXPECT_FALSE(cache.LoadPixels(2, 16, 16, read)) << "the least recently used entry goes";
  EXPECT_TRUE(cache.LoadPixels(3, 16, 16, read));
  EXPECT_TRUE(cache.LoadPixels(4, 16, 16, read));
}

// The same sprite through a cold cache and then a warm one (a later start), drawn on SDL's
// software renderer: the same pixels, and the warm start reads the picture's size from the cache.
TEST_F(RasterCacheTest, ASpriteReadBackDrawsExactlyAsItWasRasterised) {
  const fs::path folder = dir / "sprites";
  fs::create_directories(folder);
  std::ofstream(folder / "gem.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                       "<ellipse cx='20' cy='10' rx='17' ry='8' fill='#3080ff' opacity='0.8'/></svg>";
  auto draw = [&](std::vector<uint32_t>& out, float& aspect) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 24, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 20, 30, 40, 255);
    SDL_RenderClear(renderer);
    {
      BuiltInTextures shapes;
      ASSERT_TRUE(shapes.Create(renderer));
      SpriteTextures sprites;
      sprites.Load(renderer, folder, shapes.placeholder());
      sprites.UseCache(dir / "cache");
      aspect = sprites.Aspect("gem");
      GeometryBatch batch;
      batch.Begin(renderer, 24);
      const Vector2 corners[4] = {{2, 2}, {2, 22}, {46, 22}, {46, 2}};
      batch.Quad(sprites.Get("gem", {44, 20}), corners, Rgba{255, 255, 255, 255});
      batch.Flush();
      sprites.Clear();
      shapes.Destroy();
    }
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    out.assign(px, px + 48 * 24);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  };
  std::vector<uint32_t> cold, warm, tampered;
  float coldAspect = 0, warmAspect = 0, aspect = 0;
  draw(cold, coldAspect);
  ASSERT_FALSE(fs::is_empty(dir / "cache"));
  draw(warm, warmAspect);
  EXPECT_EQ(coldAspect, 2.f);
  EXPECT_EQ(warmAspect, 2.f);
  EXPECT_EQ(warm, cold);
  int drawn = 0;
  for (uint32_t p : cold) drawn += (p & 0xff) > 100;
  EXPECT_GT(drawn, 200) << "the sprite was not drawn at all";

  // Pixels put into the cache's entry show: the warm start drew from it, not from the file.
  for (const auto& e : fs::directory_iterator(dir / "cache")) {
    if (e.path().extension() != ".px") continue;
    std::fstream f(e.path(), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(16);
    const uint32_t green = 0xff00ff00;
    for (uintmax_t i = 16; i < e.file_size(); i += 4) f.write(reinterpret_cast<const char*>(&green), 4);
  }
  draw(tampered, aspect);
  EXPECT_EQ(tampered[12 * 48 + 24] & 0xffffff, 0x00ff00u);
}
}  // namespace
