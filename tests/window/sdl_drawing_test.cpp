// The window backend's drawing on SDL's software renderer into a small surface, no display needed:
// origin flip, camera mapping, placeholders, SVG edges, lines, particles, UI fills, text and fonts.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/app/Screen.h"
#include "engine/backend/sdl/BuiltInTextures.h"
#include "engine/backend/sdl/CairoTexture.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/GeometryBatch.h"
#include "engine/backend/sdl/SpriteTextures.h"
#include "engine/backend/sdl/TextDrawer.h"
#include "engine/backend/draw/UiDrawer.h"
#include "engine/backend/draw/WorldDrawer.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "support/LogCapture.h"

namespace {
constexpr int W = 64, H = 32;
constexpr uint32_t background = 0xff202040;

struct Rgb {
  int r, g, b;
};

class SdlDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = {Screen::width, Screen::height};
    Screen::width = W;
    Screen::height = H;
    surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Clear(background);
    batch.Begin(renderer, H);
  }
  void TearDown() override {
    Scene::Teardown();
    sprites.Clear();
    shapes.Destroy();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    Screen::width = saved.w;
    Screen::height = saved.h;
  }

  void Clear(uint32_t argb) {
    SDL_SetRenderDrawColor(renderer, (argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, 255);
    SDL_RenderClear(renderer);
  }
  // SDL's coordinates: row 0 at the top.
  uint32_t At(int x, int y) const {
    return static_cast<const uint32_t*>(surface->pixels)[static_cast<size_t>(y) * (surface->pitch / 4) + x] | 0xff000000;
  }
  Rgb Colour(int x, int y) const {
    uint32_t p = At(x, y);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }
  // Anything but the background in [x0, x1) x [y0, y1), in SDL's coordinates.
  bool Ink(int x0, int y0, int x1, int y1) const {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (At(x, y) != background) return true;
    return false;
  }

  // A UI object stretched over a canvas the size of the surface, `wider` pixels wider in all.
  GameObject* StretchedUi(const char* name, float wider = 0) {
    GameObject* root = GameObject::Create("UI");
    root->AddComponent<Canvas>()->referenceResolution = {W, H};
    GameObject* object = GameObject::Create(name, &root->transform);
    RectTransform* rt = RectTransform::Ensure(object);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {wider, 0};
    return object;
  }
  void DrawUi() {
    UiDrawList list;
    list.Build();
    UiDrawer ui;
    ui.Draw(list, {&sprites, nullptr, &batch});
    batch.Flush();
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  GeometryBatch batch;
  BuiltInTextures shapes;
  SpriteTextures sprites;
  struct {
    int w, h;
  } saved{};
};

TEST_F(SdlDrawingTest, ShapesGivenFromTheBottomLeftLandAtTheBottomOfTheSurface) {
  const Vector2 corners[4] = {{0, 0}, {0, 8}, {8, 8}, {8, 0}};
  batch.Quad(nullptr, corners, Rgba{255, 0, 0, 255});
  batch.Flush();
  EXPECT_EQ(At(4, H - 4), 0xffff0000u);
  EXPECT_EQ(At(4, 4), background);
}

TEST_F(SdlDrawingTest, ASpriteWithoutAPictureDrawsThePlaceholderWhereTheCameraPutsItAndIsReportedOnce) {
  LogCapture log;
  ASSERT_TRUE(shapes.Create(renderer));
  sprites.Load(renderer, std::filesystem::path(::testing::TempDir()) / "no-such-folder", shapes.placeholder());
  GameObject* cam = GameObject::Create("MainCamera");
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 1;  // 2 units high: 16 pixels per unit
  GameObject* go = GameObject::Create("Piece");
  go->transform.localPosition = {1, 0.5f, 0};
  auto* sprite = go->AddComponent<SpriteRenderer>();
  sprite->sprite = "missing";
  sprite->size = {0.5f, 0.5f};

  DrawList list;
  WorldDrawer world;
  for (int frame = 0; frame < 2; ++frame) {
    list.Collect();
    world.Draw(list, *Camera::main(), W, H, {&sprites, nullptr, &shapes, &batch});
    batch.Flush();
  }
  // World (1, 0.5) is 16 px right of and 8 px above the centre: SDL (48, 8).
  Rgb c = Colour(48, 8);
  EXPECT_GT(c.r, 150);
  EXPECT_NEAR(c.r, c.b, 30);  // grey, not tinted
  EXPECT_EQ(At(48, 24), background);
  EXPECT_EQ(At(16, 8), background);
  int reports = 0;
  for (const std::string& line : log.Take()) reports += Contains(line, "no picture for \"missing\"");
  EXPECT_EQ(reports, 1);
}

TEST_F(SdlDrawingTest, ALineIsAsThickAsItsWidthInWorldUnitsAcrossItsWholeLength) {
  ASSERT_TRUE(shapes.Create(renderer));
  GameObject* cam = GameObject::Create("MainCamera");
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 1;  // 16 pixels per unit
  auto* line = GameObject::Create("Bolt")->AddComponent<LineRenderer>();
  line->positions = {{-1.5f, 0}, {0, 0}, {0, 0.75f}};  // a right angle: along the middle, then up
  line->startWidth = line->endWidth = 0.25f;           // 4 pixels
  line->startColor = line->endColor = {1, 0, 0, 1};

  DrawList list;
  list.Collect();
  WorldDrawer world;
  world.Draw(list, *Camera::main(), W, H, {&sprites, nullptr, &shapes, &batch});
  batch.Flush();
  // The horizontal part covers SDL rows 14 and 17 (screen y 14 to 18) and nothing two rows away.
  for (int x : {10, 20}) {
    EXPECT_GT(Colour(x, 15).r, 200) << x;
    EXPECT_GT(Colour(x, 16).r, 200) << x;
    EXPECT_EQ(At(x, 12), background) << x;
    EXPECT_EQ(At(x, 19), background) << x;
  }
  // The upright part: columns 30 to 34 at x = 32, from the corner up to screen y 28.
  EXPECT_GT(Colour(31, 8).r, 200);
  EXPECT_GT(Colour(32, 8).r, 200);
  EXPECT_EQ(At(28, 8), background);
  EXPECT_EQ(At(36, 8), background);
  EXPECT_EQ(At(32, 1), background);
}

TEST_F(SdlDrawingTest, ParticlesAreRoundDotsOfTheirSizeAndColourWhereTheyAre) {
  ASSERT_TRUE(shapes.Create(renderer));
  GameObject* cam = GameObject::Create("MainCamera");
  cam->transform.localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 1;  // 16 pixels per unit
  GameObject* go = GameObject::Create("Sparks");
  go->transform.localPosition = {-1, 0, 0};
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSize = 0.75f;  // 12 pixels across
  ps->startColor = {0, 1, 0, 1};
  ps->Emit(1);
  ASSERT_EQ(ps->particleCount(), 1);

  DrawList list;
  list.Collect();
  WorldDrawer world;
  world.Draw(list, *Camera::main(), W, H, {&sprites, nullptr, &shapes, &batch});
  batch.Flush();
  // Centred on SDL (16, 16): solid in the middle, clear in the corners of its square.
  EXPECT_GT(Colour(16, 16).g, 200);
  EXPECT_LT(Colour(16, 16).r, 60);
  EXPECT_EQ(At(11, 11), background);
  EXPECT_EQ(At(16, 9), background);
  EXPECT_EQ(At(32, 16), background);
}

TEST_F(SdlDrawingTest, SvgEdgesOverWhiteHaveNoDarkFringe) {
  // Red over white keeps full red in every pixel; a premultiplied edge read as straight alpha, or
  // a clear pixel's black pulled in by filtering, would show as less red.
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "chipfall-sprites";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "dot.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32' viewBox='0 0 32 32'>"
                                       "<circle cx='16' cy='16' r='13.3' fill='#ff0000'/></svg>";
  ASSERT_TRUE(shapes.Create(renderer));
  sprites.Load(renderer, folder, shapes.placeholder());
  ASSERT_TRUE(sprites.Has("dot"));
  Clear(0xffffffff);
  const Vector2 corners[4] = {{2, 2}, {2, 29}, {29, 29}, {29, 2}};
  batch.Quad(sprites.Get("dot", {27, 27}), corners, Rgba{255, 255, 255, 255});
  batch.Flush();
  int partial = 0;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < 32; ++x) {
      Rgb c = Colour(x, y);
      ASSERT_GE(c.r, 250) << "at " << x << ", " << y;
      partial += c.g > 20 && c.g < 235;
    }
  }
  EXPECT_GT(partial, 10);  // the edge really is blended, not cut
  EXPECT_LT(Colour(16, 16).g, 10);
}

// A picture left unseen (a scene left behind) gives its textures back after a few seconds; one
// drawn every frame keeps its own, and one drawn again after it went is made again.
TEST_F(SdlDrawingTest, ASpriteNotDrawnForAFewSecondsFreesItsTextures) {
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "chipfall-unused-sprites";
  std::filesystem::create_directories(folder);
  for (const char* name : {"stay", "leave"})
    std::ofstream(folder / (std::string(name) + ".svg"))
        << "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8' fill='#0f0'/></svg>";
  ASSERT_TRUE(shapes.Create(renderer));
  sprites.Load(renderer, folder, shapes.placeholder());
  ASSERT_NE(sprites.Get("leave", {16, 16}), shapes.placeholder());
  sprites.Get("leave", {30, 30});
  EXPECT_EQ(sprites.texturesKept(), 2u);
  for (int frame = 0; frame < 120; ++frame) {
    sprites.Get("stay", {20, 20});
    sprites.EndFrame();
  }
  EXPECT_EQ(sprites.texturesKept(), 3u) << "two seconds unseen is not yet long enough";
  for (int frame = 0; frame < 180; ++frame) {
    sprites.Get("stay", {20, 20});
    sprites.EndFrame();
  }
  EXPECT_EQ(sprites.texturesKept(), 1u);
  EXPECT_NE(sprites.Get("leave", {16, 16}), shapes.placeholder());
  EXPECT_EQ(sprites.texturesKept(), 2u);
}

// A background four screens wide, red only where the screen shows it: the screen is red from edge
// to edge, and the texture made is about the screen's size, not the picture's.
TEST_F(SdlDrawingTest, APictureReachingFarPastTheScreenIsRasterisedOnlyWhereItShows) {
  std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "chipfall-wide-sprites";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "wide.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='400' height='100'>"
                                        "<rect width='400' height='100' fill='#0000ff'/>"
                                        "<rect x='150' width='100' height='100' fill='#ff0000'/></svg>";
  ASSERT_TRUE(shapes.Create(renderer));
  sprites.Load(renderer, folder, shapes.placeholder());
  StretchedUi("Wide", 3 * W)->AddComponent<Image>("wide");  // 1.5 screens past each side
  DrawUi();
  for (int x : {1, W / 2, W - 2}) {
    Rgb c = Colour(x, H / 2);
    EXPECT_GT(c.r, 240) << x;
    EXPECT_LT(c.b, 15) << x;
  }
  EXPECT_EQ(sprites.texturesKept(), 1u);
  EXPECT_LE(sprites.texturePixels(), static_cast<uint64_t>(2 * W * H)) << "the whole picture was rasterised";
  EXPECT_GE(sprites.texturePixels(), static_cast<uint64_t>(W * H));
}

TEST_F(SdlDrawingTest, AHorizontalFillFromTheRightCoversOnlyTheRightPart) {
  auto* image = StretchedUi("Bar")->AddComponent<Image>();
  image->color = {1, 0, 0, 1};
  image->fillOrigin = 1;
  image->SetFillAmount(0.25f);
  DrawUi();
  EXPECT_EQ(At(W - 4, H / 2), 0xffff0000u);
  EXPECT_EQ(At(W * 3 / 4 + 2, 2), 0xffff0000u);
  EXPECT_EQ(At(W * 3 / 4 - 2, H / 2), background);
  EXPECT_EQ(At(4, H / 2), background);
}

TEST_F(SdlDrawingTest, TextAnchoredLowerRightSitsAboveAndLeftOfItsPoint) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    FontLibrary fonts;
    fonts.Load(FontLibrary::DefaultFolders());
    ASSERT_GE(fonts.Resolve("DejaVuSans"), 0) << "no fonts under /usr/share/fonts (scripts/install-deps installs them)";
    TextDrawer text;
    text.Init(renderer, &fonts);
    TextBlock block;
    block.text = "Hi";
    block.pixels = 14;
    block.color = Color::white();
    block.center = {40, 10};  // SDL row 22
    block.column = 2;
    block.row = 2;
    text.Draw(block, batch);
    batch.Flush();
    EXPECT_TRUE(Ink(20, 0, 40, 22));
    EXPECT_FALSE(Ink(41, 0, W, H));  // nothing right of the point
    EXPECT_FALSE(Ink(0, 23, W, H));  // nothing below it
    EXPECT_EQ(text.cachedLines(), 1u);
  }
  TTF_Quit();
}

// Widths are cached by content and size: a block redrawn larger must be measured again, or its
// right edge would overshoot its anchor. Unseen text leaves the caches after a few seconds.
TEST_F(SdlDrawingTest, CachedTextIsMeasuredAgainWhenItsSizeChangesAndForgottenWhenUnseen) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    FontLibrary fonts;
    fonts.Load(FontLibrary::DefaultFolders());
    ASSERT_GE(fonts.Resolve("DejaVuSans"), 0) << "no fonts under /usr/share/fonts (scripts/install-deps installs them)";
    TextDrawer text;
    text.Init(renderer, &fonts);
    TextBlock block;
    block.text = "Hi";
    block.color = Color::white();
    block.center = {40, 10};
    block.column = 2;
    block.row = 2;
    for (int pixels : {10, 20, 10, 20}) {
      block.pixels = static_cast<float>(pixels);
      Clear(background);
      text.Draw(block, batch);
      batch.Flush();
      text.EndFrame();
      EXPECT_TRUE(Ink(0, 0, 40, 22)) << pixels;
      EXPECT_FALSE(Ink(41, 0, W, H)) << pixels << " px overshoots its right edge";
    }
    EXPECT_EQ(text.cachedLines(), 2u);
    for (int frame = 0; frame < 300; ++frame) text.EndFrame();
    EXPECT_EQ(text.cachedLines(), 0u);
    EXPECT_EQ(text.cachedWidths(), 0u);
  }
  TTF_Quit();
}

TEST(SdlFonts, AMissingFamilyFallsBackToDejaVuSansWithOneLogLine) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  {
    FontLibrary system;
    system.Load(FontLibrary::DefaultFolders());
    int dejavu = system.Resolve("DejaVuSans");
    ASSERT_GE(dejavu, 0) << "no DejaVu Sans under /usr/share/fonts (scripts/install-deps installs it)";
    std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "chipfall-fonts";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "empty");
    std::filesystem::create_symlink(system.PathOf(dejavu), folder / "DejaVuSans.ttf");

    LogCapture log;
    FontLibrary fonts;
    fonts.Load({folder});
    const int fallback = fonts.Resolve("Comfortaa");
    EXPECT_EQ(fallback, fonts.Resolve("DejaVuSans"));
    EXPECT_EQ(fonts.Resolve("Comfortaa"), fallback);
    EXPECT_NE(fonts.At(fallback, 20), nullptr);
    std::vector<std::string> lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_PRED2(Contains, lines[0], "fonts-comfortaa");

    FontLibrary none;
    none.Load({folder / "empty"});
    EXPECT_EQ(none.Resolve("Comfortaa"), -1);
    EXPECT_EQ(none.Resolve(""), -1);
    EXPECT_EQ(log.Take().size(), 1u);  // said once, not once per family or per draw
  }
  TTF_Quit();
}

// SDL's software triangles overflow their fixed point on big triangles with big textures (a
// background a little wider than the screen read megabytes outside its picture and crashed).
TEST(SdlDrawing, LargePicturesOnTheSoftwareRendererShowTheirOwnTexelsUprightAndTurned) {
  constexpr int side = 600, texSide = 1024;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  // Red grows with x and green with y across the picture.
  std::vector<uint32_t> texels(static_cast<size_t>(texSide) * texSide);
  for (int y = 0; y < texSide; ++y)
    for (int x = 0; x < texSide; ++x)
      texels[static_cast<size_t>(y) * texSide + x] = 0xff000040u | (static_cast<uint32_t>(x / 4) << 16) |
                                                     (static_cast<uint32_t>(y / 4) << 8);
  SDL_Texture* picture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, texSide, texSide);
  ASSERT_NE(picture, nullptr) << SDL_GetError();
  SDL_UpdateTexture(picture, nullptr, texels.data(), texSide * 4);
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_BLEND);

  // Checks a grid of pixels away from the edges against the texel the inverse of `map` names.
  auto check = [&](const char* what, auto uvAt) {
    const auto* px = static_cast<const uint32_t*>(surface->pixels);
    int wrong = 0;
    for (int y = 20; y < side - 20; y += 37)
      for (int x = 20; x < side - 20; x += 37) {
        Vector2 uv;
        if (!uvAt(Vector2{x + 0.5f, y + 0.5f}, uv)) continue;
        uint32_t p = px[static_cast<size_t>(y) * (surface->pitch / 4) + x];
        int r = static_cast<int>((p >> 16) & 0xff), g = static_cast<int>((p >> 8) & 0xff);
        if (std::abs(r - uv.x * 255) > 3 || std::abs(g - uv.y * 255) > 3) ++wrong;
      }
    EXPECT_EQ(wrong, 0) << what;
  };
  GeometryBatch batch;
  batch.Begin(renderer, side);

  // Upright, 100 pixels past every edge (the engine's y runs up, the surface's down).
  const Vector2 corners[4] = {{-100, -100}, {-100, side + 100}, {side + 100, side + 100}, {side + 100, -100}};
  batch.Quad(picture, corners, Rgba{255, 255, 255, 255});
  batch.Flush();
  check("upright", [&](Vector2 p, Vector2& uv) {
    uv = {(p.x + 100) / (side + 200), (p.y + 100) / (side + 200)};
    return true;
  });

  // Turned by 30 degrees about the centre, reaching past the corners.
  SDL_FillRect(surface, nullptr, 0xff000000);
  const float c = std::cos(0.5236f), s = std::sin(0.5236f), half = 500, mid = side / 2.f;
  Vector2 turned[4];
  const Vector2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    Vector2 d{(uvs[i].x * 2 - 1) * half, (1 - uvs[i].y * 2) * half};  // v down, the engine's y up
    turned[i] = {mid + c * d.x - s * d.y, mid + s * d.x + c * d.y};
  }
  batch.Quad(picture, turned, uvs, Rgba{255, 255, 255, 255});
  batch.Flush();
  check("turned", [&](Vector2 p, Vector2& uv) {
    Vector2 d{p.x - mid, (side - p.y) - mid};  // back to the engine's y
    Vector2 local{c * d.x + s * d.y, -s * d.x + c * d.y};
    uv = {(local.x / half + 1) / 2, (1 - local.y / half) / 2};
    return uv.x > 0.02f && uv.x < 0.98f && uv.y > 0.02f && uv.y < 0.98f;
  });

  SDL_DestroyTexture(picture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}

TEST(SdlDrawing, ARadialFillOfAQuarterFromTheBottomClockwiseCoversTheBottomLeftQuarter) {
  std::vector<Vector2> fan;
  UiDrawer::RadialFan(0.25f, 0, true, fan);
  const std::vector<Vector2> expected = {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}};
  ASSERT_EQ(fan.size(), expected.size());
  for (size_t i = 0; i < fan.size(); ++i) {
    EXPECT_NEAR(fan[i].x, expected[i].x, 1e-5f) << i;
    EXPECT_NEAR(fan[i].y, expected[i].y, 1e-5f) << i;
  }
  UiDrawer::RadialFan(0.5f, 3, false, fan);  // from the left, counter-clockwise: the lower half
  EXPECT_EQ(fan.size(), 5u);
  EXPECT_NEAR(fan.back().x, 1, 1e-5f);
  EXPECT_NEAR(fan.back().y, 0.5f, 1e-5f);
  UiDrawer::RadialFan(0, 0, true, fan);
  EXPECT_TRUE(fan.empty());
}

TEST(SdlDrawing, CairoPixelsAreUnpremultipliedAndEdgeColourSpreadsIntoClearNeighbours) {
  // A half-transparent red pixel (premultiplied 128 of red) beside clear ones.
  std::vector<uint32_t> px = {0x80800000, 0x00000000, 0x00000000, 0x00000000};
  CairoTexture::Unpremultiply(px, 4, 1);
  EXPECT_EQ(px[0], 0x80ff0000u);
  EXPECT_EQ(px[1], 0x00ff0000u);  // clear, with the edge's colour
  EXPECT_EQ(px[2], 0x00ff0000u);
  EXPECT_EQ(px[3], 0x00000000u);  // beyond the two rings filtering can reach
}

TEST(SdlDrawing, EveryDrawnSizeIsServedByTheSizeItIsRasterisedAt) {
  // Otherwise a sprite would be rasterised again every frame it is drawn.
  const int limit = 2048;
  for (float px = 0.2f; px < 3000; px *= 1.013f) {
    int side = SpriteTextures::StepFor(px, limit);
    EXPECT_TRUE(SpriteTextures::Serves(side, px, limit)) << px << " -> " << side;
    EXPECT_LE(side, limit);
  }
  EXPECT_FALSE(SpriteTextures::Serves(64, 20, limit));  // too large: shrunk more than twice
  EXPECT_FALSE(SpriteTextures::Serves(32, 40, limit));  // too small: scaled up
}
}  // namespace
