// Telling a machine with a graphics device from one where GL would run on the CPU.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/RendererChoice.h"

namespace {
namespace fs = std::filesystem;

#ifdef __linux__
TEST(RendererChoice, ADeviceIsADrmNodeOrAnNvidiaDeviceThatCanBeOpened) {
  std::string pattern = (fs::temp_directory_path() / "chipfall-dev-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dev = pattern;
  EXPECT_FALSE(HasGraphicsDevice(dev));  // no dri folder at all
  fs::create_directories(dev / "dri");
  EXPECT_FALSE(HasGraphicsDevice(dev));  // an empty one
  std::ofstream(dev / "dri" / "renderD128").put('x');
  EXPECT_TRUE(HasGraphicsDevice(dev));
  fs::remove_all(dev / "dri");
  std::ofstream(dev / "nvidia0").put('x');
  EXPECT_TRUE(HasGraphicsDevice(dev));
  fs::remove_all(dev);
}
#endif
}  // namespace
