// The line cache that both window backends' text goes through, on a fake backend that counts what
// it is asked to measure, rasterise and free: a steady screen rasterises nothing after its first frame.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/backend/draw/TextLineCache.h"

namespace {
// Glyphs 6 px wide at every size; textures are numbered from 1.
class CountingText : public TextLineCache {
 public:
  ~CountingText() override { Clear(); }

  std::map<std::string, int> rendered;  // by text
  int measured = 0, faces = 0;
  std::vector<uintptr_t> released;
  bool failRendering = false;

 protected:
  int Resolve(std::string_view family) override { return family == "Missing" ? -1 : 0; }
  bool MeasureFace(int, int pixels, FaceMetrics& out) override {
    ++faces;
    out = {static_cast<float>(pixels) * 1.2f, static_cast<float>(pixels)};
    return true;
  }
  bool MeasureWidth(int, int, std::string_view text, int& width) override {
    ++measured;
    width = 6 * static_cast<int>(text.size());
    return true;
  }
  bool RenderLine(int, int pixels, std::string_view text, LineTexture& out) override {
    if (failRendering) return false;
    out.height = pixels;
    if (text.empty()) return true;
    ++rendered[std::string(text)];
    out.width = 6 * static_cast<int>(text.size());
    out.texture = reinterpret_cast<TextureId>(++made_);
    return true;
  }
  void ReleaseTexture(TextureId texture) override { released.push_back(reinterpret_cast<uintptr_t>(texture)); }

 private:
  uintptr_t made_ = 0;
};

struct Frame {
  TriangleBatch batch;
  int quads = 0;
  Frame() {
    batch.Begin([this](TextureId, const std::vector<TriangleBatch::Vertex>& v, const std::vector<int>&) {
      quads += static_cast<int>(v.size()) / 4;
    }, 100);
  }
};

TextBlock Block(std::string_view text, float pixels) {
  TextBlock b;
  b.text = text;
  b.pixels = pixels;
  b.color = Color::white();
  b.center = {50, 50};
  b.size = {60, 80};
  b.wrap = true;
  return b;
}
}  // namespace

// Two wrapped lines, a changing score and a label that grows within one size step, drawn for 200
// frames: each line texture is made once, and words are measured only in the first frame.
TEST(TextLineCache, ASteadyScreenRasterisesAndMeasuresEachLineOnce) {
  CountingText text;
  Frame f;
  for (int frame = 0; frame < 200; ++frame) {
    text.Draw(Block("Tap two chips", 12), f.batch);
    const std::string score = std::to_string(frame / 100 * 500);
    text.Draw(Block(score, 30), f.batch);
    text.Draw(Block("Go", 40 + static_cast<float>(frame % 2) * 0.3f), f.batch);
    f.batch.Flush();
    text.EndFrame();
    if (frame == 0) {
      EXPECT_EQ(text.linesRendered(), 4u);
    }
  }
  EXPECT_EQ(text.rendered, (std::map<std::string, int>{{"Tap two", 1}, {"chips", 1}, {"0", 1}, {"500", 1}, {"Go", 1}}));
  EXPECT_EQ(text.linesRendered(), 5u);
  EXPECT_EQ(f.quads, 200 * 4);
  const int measuredAfterFirstFrames = text.measured;
  text.Draw(Block("Tap two chips", 12), f.batch);
  EXPECT_EQ(text.measured, measuredAfterFirstFrames);
  EXPECT_LE(text.faces, 4);  // one per font size, never per frame
}

TEST(TextLineCache, ANewSizeIsRasterisedAgainAndUnseenLinesAreFreed) {
  CountingText text;
  Frame f;
  text.Draw(Block("Level", 12), f.batch);
  text.Draw(Block("Level", 24), f.batch);
  EXPECT_EQ(text.rendered["Level"], 2);
  EXPECT_EQ(text.cachedLines(), 2u);
  // Only the large one stays on screen.
  for (uint64_t frame = 0; frame <= TextLineCache::keepFrames + 60; ++frame) {
    text.Draw(Block("Level", 24), f.batch);
    text.EndFrame();
  }
  EXPECT_EQ(text.released, std::vector<uintptr_t>{1});
  EXPECT_EQ(text.cachedLines(), 1u);
  EXPECT_EQ(text.cachedWidths(), 1u);
  text.Clear();
  EXPECT_EQ(text.released, (std::vector<uintptr_t>{1, 2}));
  EXPECT_EQ(text.cachedLines(), 0u);
}

// A line that could not be made draws nothing and is tried again next frame, not remembered as
// missing; a family the backend has not got draws nothing and asks the backend for nothing.
TEST(TextLineCache, AFailedLineIsNotKeptAndAMissingFontAsksForNothing) {
  CountingText text;
  Frame f;
  text.failRendering = true;
  text.Draw(Block("Win", 20), f.batch);
  f.batch.Flush();
  EXPECT_EQ(f.quads, 0);
  EXPECT_EQ(text.cachedLines(), 0u);
  text.failRendering = false;
  text.Draw(Block("Win", 20), f.batch);
  f.batch.Flush();
  EXPECT_EQ(f.quads, 1);
  EXPECT_EQ(text.rendered["Win"], 1);

  TextBlock missing = Block("Lose", 20);
  missing.font = "Missing";
  const int faces = text.faces, measured = text.measured;
  text.Draw(missing, f.batch);
  f.batch.Flush();
  EXPECT_EQ(f.quads, 1);
  EXPECT_EQ(text.faces, faces);
  EXPECT_EQ(text.measured, measured);
}
