// The hand-over of voices from the frame to the audio thread, driven without a device: the thread's
// own positions survive each frame's list, new voices start where the engine says, left-out ones stop.
#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlAudioOutput.h"

namespace {
std::shared_ptr<AudioClip> Constant(float value, double seconds) {
  return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * 48000), value), 1, 48000);
}

AudioVoice Voice(uint64_t id, std::shared_ptr<AudioClip> clip, double position) {
  AudioVoice v;
  v.id = id;
  v.clip = std::move(clip);
  v.position = position;
  return v;
}

const AudioVoice* Find(const std::vector<AudioVoice>& voices, uint64_t id) {
  for (const AudioVoice& v : voices)
    if (v.id == id) return &v;
  return nullptr;
}

TEST(SdlAudioOutput, AVoiceAlreadyPlayingKeepsTheThreadsPositionAndNewOnesStartWhereTheEngineSays) {
  SdlAudioOutput out;
  auto clip = Constant(0.25f, 1);
  out.Submit({Voice(1, clip, 0)});
  std::vector<float> buffer(2 * 4800);  // 0.1 s of stereo at 48 kHz
  out.MixInto(buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_NEAR(buffer[0], 0.25f, 1e-6f);
  EXPECT_NEAR(buffer[1], 0.25f, 1e-6f);  // a mono clip feeds both channels

  // The engine's own idea of the position lags the device; the device goes on from where it is.
  out.Submit({Voice(1, clip, 0.02), Voice(2, clip, 0.5)});
  std::vector<AudioVoice> playing = out.Playing();
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_NEAR(Find(playing, 1)->position, 0.1, 1e-9);
  EXPECT_NEAR(Find(playing, 2)->position, 0.5, 1e-9);

  out.Submit({Voice(2, clip, 0.5)});
  playing = out.Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].id, 2u);
}

TEST(SdlAudioOutput, NothingSubmittedMixesSilence) {
  SdlAudioOutput out;
  std::vector<float> buffer(256, 1.f);
  out.MixInto(buffer.data(), static_cast<int>(buffer.size()));
  for (float s : buffer) ASSERT_EQ(s, 0.f);
}
// The audio thread never renders: a short deferred clip is rendered on the thread that hands it
// over, a long one (music) in the background while its voice runs on in silence, so neither the
// audio thread nor the frame waits for it.
TEST(SdlAudioOutput, DeferredClipsAreRenderedOffTheAudioThreadAndALongOneIsSilentUntilReady) {
  SdlAudioOutput out;
  std::thread::id shortOn;
  auto effect = AudioClip::CreateDeferred("effect", 4800, 1, 48000, [&shortOn] {
    shortOn = std::this_thread::get_id();
    return std::vector<float>(4800, 0.5f);
  });
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // Lets the render go even when a check fails early, so the output's end does not wait forever.
  struct Unblock {
    std::promise<void>& p;
    bool done = false;
    void operator()() {
      if (!done) p.set_value();
      done = true;
    }
    ~Unblock() { (*this)(); }
  } unblock{release};
  auto music = AudioClip::CreateDeferred("music", 48000 * 4, 1, 48000, [released] {
    released.wait();
    return std::vector<float>(48000 * 4, 0.25f);
  });
  out.Submit({Voice(1, effect, 0)});
  EXPECT_TRUE(effect->ready());
  EXPECT_EQ(shortOn, std::this_thread::get_id());

  out.Submit({Voice(2, music, 0)});
  std::vector<float> buffer(2 * 480);
  out.MixInto(buffer.data(), static_cast<int>(buffer.size()));  // would hang if it rendered
  EXPECT_FALSE(music->ready());
  for (float s : buffer) ASSERT_EQ(s, 0.f);
  EXPECT_NEAR(out.Playing()[0].position, 0.01, 1e-9) << "the voice runs on while it is silent";

  unblock();
  out.FinishRendering();
  ASSERT_TRUE(music->ready());
  out.Submit({Voice(2, music, 0)});
  out.MixInto(buffer.data(), static_cast<int>(buffer.size()));
  EXPECT_NEAR(buffer[0], 0.25f, 1e-6f);
}
}  // namespace
