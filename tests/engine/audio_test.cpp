// Audio: sources and one-shots over real time, overlap and ends, loop, pause, mute and listener
// volume, what reaches the output, and the mixer on tiny clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/LogCapture.h"

namespace {
constexpr float kFrame = 0.1f;  // long frames keep the arithmetic of clip ends readable

// A clip of `seconds` at 100 Hz, every sample `value`.
std::shared_ptr<AudioClip> Tone(const char* name, float seconds, float value = 0.5f) {
  // Adding a half before the cast rounds to the nearest count, so a product landing just below a
  // whole number does not lose its last sample; 0.3 s gives 30 samples.
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 100 + 0.5f), value), 1, 100);
}

// Puts one source on an object named "speaker" and a recording output behind the listener.
// `out.played` gathers the starts, while `out.playing` holds the voices handed over by the latest
// Submit.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::SetOutput(&out);
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    Scene::Teardown();
    // The output is a member of this fixture and dies with it, so the listener must let go of the
    // pointer first.
    AudioListener::SetOutput(nullptr);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Step(kFrame);
  }
  // Keeps the order in which the voices are collected. Tests compare that order too: the source's
  // own clip comes before its one-shots.
  static std::vector<std::string> Sounding() {
    std::vector<std::string> names;
    for (const AudioVoice& v : AudioListener::CollectVoices()) names.push_back(v.clip->name());
    return names;
  }

  HeadlessAudioOutput out;
  AudioSource* source = nullptr;
};
}  // namespace

TEST_F(AudioTest, ClipRejectsUnusableFormats) {
  LogCapture log;
  // Three values cannot be split into whole frames of two channels. The next two calls fail for
  // having zero channels and a zero rate, and each refusal gives null and one log line.
  EXPECT_EQ(AudioClip::Create("odd", std::vector<float>(3), 2, 100), nullptr);
  EXPECT_EQ(AudioClip::Create("mute", {}, 0, 100), nullptr);
  EXPECT_EQ(AudioClip::Create("slow", {0.f}, 1, 0), nullptr);
  EXPECT_EQ(log.Take().size(), 3u);
  auto stereo = AudioClip::Create("ok", std::vector<float>(300), 2, 100);
  ASSERT_NE(stereo, nullptr);
  // samples() counts frames, not single values: 300 values in two channels are 150 frames, and 150
  // frames at 100 Hz last 1.5 s.
  EXPECT_EQ(stereo->samples(), 150u);
  EXPECT_FLOAT_EQ(stereo->length(), 1.5f);
}

TEST_F(AudioTest, SourceAndOneShotsOverlapAndEachEndsAfterItsLength) {
  // On the audio clock everything below starts at 0.3 s or later: the music runs from 0.3 to 0.8,
  // the first hit from 0.3 to 0.6 and the second from 0.4 to 0.7.
  Frames(3);  // starts away from time 0, so positions are measured from the start
  source->clip = Tone("music", 0.5f);
  source->Play();
  source->PlayOneShot(Tone("hit", 0.3f));
  Frames(1);
  source->PlayOneShot(Tone("hit", 0.3f));
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"music", "hit", "hit"}));

  Frames(2);  // 0.3 s after the first hit
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"music", "hit"}));
  Frames(1);
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"music"}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
  Frames(1);  // 0.5 s: the clip is over, not a frame later
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Sounding().empty());

  // Each start is recorded once and in calling order, whether it came from Play or PlayOneShot.
  ASSERT_EQ(out.played.size(), 3u);
  EXPECT_EQ(out.played[0].kind, PlayKind::Source);
  EXPECT_EQ(out.played[1].kind, PlayKind::OneShot);
  EXPECT_EQ(out.played[0].object, "speaker");
  // The second hit was started after 3 + 1 steps, which is 0.4 s at 0.1 s a step.
  EXPECT_EQ(out.played[2].frame, 4u);
  EXPECT_NEAR(out.played[2].time, 0.4, 1e-6);
}

TEST_F(AudioTest, AudioRunsOnRealTimeWhileTheGameClockStands) {
  // Game time stands still from here on, yet the 0.2 s one-shot must still be over after two
  // frames.
  Time::timeScale = 0;
  source->PlayOneShot(Tone("click", 0.2f));
  Frames(1);
  // A one-shot alone makes the source count as playing; its `clip` was never set.
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndFinishesItsPassWhenLoopIsSwitchedOff) {
  source->clip = Tone("theme", 0.5f);
  source->loop = true;
  source->Play();
  // 2.3 s are four whole passes of 0.5 s and 0.3 s of the fifth.
  Frames(23);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-4f);
  ASSERT_EQ(AudioListener::CollectVoices().size(), 1u);
  // The collected voice carries the wrapped position as well, so an output never sees a place
  // beyond the clip's end.
  EXPECT_NEAR(AudioListener::CollectVoices()[0].position, 0.3, 1e-4);

  // Total elapsed time is far beyond the clip's length by now, so judging the end by it would cut
  // the sound off at once. The current pass has to run out first, two frames from here.
  source->loop = false;
  Frames(1);  // taken over at the source's step, 0.4 s into the pass
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(out.played.size(), 1u);  // a loop is one start
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayOrUnPauseContinues) {
  source->clip = Tone("theme", 1.f);
  source->Play();
  source->PlayOneShot(Tone("hit", 0.3f));
  Frames(2);
  // Holds the one-shot as well as the clip: the hit is 0.2 s in and keeps its last 0.1 s.
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(AudioListener::CollectVoices().empty());
  // Half a second goes by on the audio clock, and none of it may count towards the position.
  Frames(5);
  EXPECT_NEAR(source->time(), 0.2f, 1e-5f);

  source->Play();  // resumes rather than restarting
  // Still the two starts from the beginning; a resume is not reported as a new one.
  EXPECT_EQ(out.played.size(), 2u);
  Frames(1);
  EXPECT_NEAR(source->time(), 0.3f, 1e-5f);
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"theme"}));  // the hit had 0.1 s left

  source->Pause();
  // Pause and UnPause with no step between them leave the place alone, so the next frame goes on
  // from 0.3 s.
  source->UnPause();
  Frames(1);
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
}

TEST_F(AudioTest, AnotherClipStopsTheOneSoundingAndPlayStartsItFromTheBeginning) {
  // A music fade swaps the clip and starts the source only when it is not playing.
  source->clip = Tone("menu", 1.f);
  source->Play();
  Frames(3);
  source->clip = Tone("play", 1.f);
  // Assigning a different clip is enough to end the old sound, with no Stop and no step in
  // between.
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  Frames(1);
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"play"}));
  EXPECT_NEAR(source->time(), 0.1f, 1e-5f);

  source->Pause();  // a paused clip that was replaced is not resumed by Play
  source->clip = Tone("map", 1.f);
  source->Play();
  EXPECT_EQ(Sounding(), (std::vector<std::string>{"map"}));
  // Compared exactly, because no frame has passed since the start.
  EXPECT_EQ(source->time(), 0.f);
}

TEST_F(AudioTest, PitchChangesSpeedFromTheMomentItIsTakenOver) {
  source->clip = Tone("theme", 1.f);
  source->pitch = 2;
  source->Play();
  Frames(2);
  // Two frames at double speed: 0.2 s × 2 = 0.4 s.
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
  source->pitch = 1;
  // Read before any step. A position worked out as elapsed time times the current pitch would fall
  // to 0.2 s here.
  EXPECT_NEAR(source->time(), 0.4f, 1e-5f);
  Frames(2);  // 0.4 s + 0.2 s, no jump back to elapsed × new pitch
  EXPECT_NEAR(source->time(), 0.6f, 1e-5f);
}

TEST_F(AudioTest, MuteAndListenerVolumeScaleVoicesWithoutStoppingThem) {
  source->clip = Tone("theme", 2.f);
  source->volume = 0.5f;
  source->Play();
  source->PlayOneShot(Tone("hit", 2.f), 0.5f);
  // Collects afresh on each call, so a changed volume shows at once without a step.
  auto volumes = [] {
    std::vector<float> v;
    for (const AudioVoice& voice : AudioListener::CollectVoices()) v.push_back(voice.volume);
    return v;
  };
  // A one-shot's own scale multiplies the source's volume: 0.5 × 0.5 = 0.25. Halves are exact in
  // binary, so plain equality works.
  EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));

  AudioListener::volume = 0.5f;
  EXPECT_EQ(volumes(), (std::vector<float>{0.25f, 0.125f}));
  source->volume = 3;  // out of range counts as full
  // The 3 is taken as 1, then the listener halves it: 0.5 for the clip and 1 × 0.5 × 0.5 = 0.25
  // for the one-shot. A sounding one-shot thus follows the source's present volume, not the one it
  // started with.
  EXPECT_EQ(volumes(), (std::vector<float>{0.5f, 0.25f}));

  source->mute = true;
  Frames(3);
  // Muted voices are still collected, at volume zero, so the output can keep their place.
  EXPECT_EQ(volumes(), (std::vector<float>{0.f, 0.f}));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.3f, 1e-5f);  // muted time still passes
  source->PlayOneShot(Tone("silent", 1.f));
  // A start made while muted is still recorded, with the volume it is heard at.
  EXPECT_EQ(out.played.back().volume, 0.f);

  source->mute = false;
  EXPECT_EQ(volumes()[0], 0.5f);
}

TEST_F(AudioTest, ListenerVolumeIsResetByTeardown) {
  // The volume is static, so without the reset one scene's setting would carry over into the next.
  // The fixture tears down again afterwards, which does no harm.
  AudioListener::volume = 0.2f;
  Scene::Teardown();
  EXPECT_EQ(AudioListener::volume, 1.f);
}

TEST_F(AudioTest, DisabledDestroyedAndClonedSourcesAreSilent) {
  LogCapture log;
  source->clip = Tone("theme", 1.f);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  // On a disabled source both calls log one line and start nothing, so the count of starts stays
  // at one from the first Play.
  source->Play();
  source->PlayOneShot(Tone("hit", 1.f));
  EXPECT_EQ(log.Take().size(), 2u);
  EXPECT_EQ(out.played.size(), 1u);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());  // re-enabling does not resume

  source->Play();
  GameObject* copy = GameObject::Instantiate(source->gameObject());
  auto* cloned = copy->GetComponent<AudioSource>();
  EXPECT_EQ(cloned->clip, source->clip);
  // A clone takes over settings such as the clip, but not the playback: one voice is sounding, not
  // two.
  EXPECT_FALSE(cloned->isPlaying());
  EXPECT_EQ(AudioListener::CollectVoices().size(), 1u);

  GameObject::Destroy(source->gameObject());
  Frames(1);
  EXPECT_TRUE(AudioListener::CollectVoices().empty());
}

TEST_F(AudioTest, SubmitHandsTheFramesVoicesToTheOutput) {
  source->clip = Tone("theme", 1.f);
  source->Play();
  Frames(2);
  AudioListener::Submit();
  ASSERT_EQ(out.playing.size(), 1u);
  EXPECT_EQ(out.playing[0].clip->name(), "theme");
  EXPECT_NEAR(out.playing[0].position, 0.2, 1e-5);
  // Compared after the next submit: a changing id would make a continuing voice look like a new
  // start.
  uint64_t id = out.playing[0].id;
  Frames(1);
  AudioListener::Submit();
  EXPECT_EQ(out.playing[0].id, id);  // the same voice, one frame on
  source->Stop();
  // An empty set has to be handed over too, or the output would keep the last voices it was given.
  AudioListener::Submit();
  EXPECT_TRUE(out.playing.empty());
}

// --- mixer ---

namespace {
// Makes a voice without a source or a scene, so the mixer is tested alone. The position stays at
// its default, the start of the clip.
AudioVoice VoiceOf(std::shared_ptr<AudioClip> clip, float volume = 1, bool loop = false, float pitch = 1) {
  AudioVoice v;
  v.clip = std::move(clip);
  v.volume = volume;
  v.loop = loop;
  v.pitch = pitch;
  return v;
}
// The default rate of 10 Hz matches most buffers below, so one output sample uses up one clip
// sample.
std::shared_ptr<AudioClip> Samples(std::vector<float> s, int channels = 1, int rate = 10) {
  return AudioClip::Create("s", std::move(s), channels, rate);
}
}  // namespace

TEST(AudioMixerTest, SumsOverlappingVoicesAndBendsLoudSumsBelowFullScale) {
  struct Case {
    std::vector<float> levels;
    float low, high;  // the mixed sample lies in [low, high]
  };
  const Case cases[] = {
      {{0.1f, 0.3f}, 0.4f, 0.4f},  // below the knee a sum is exact
      {{-0.1f, -0.3f}, -0.4f, -0.4f},
      {{0.9f, -0.9f}, 0.f, 0.f},
      {{0.6f, 0.6f, 0.6f}, 0.98f, 0.999f},  // 1.8 squeezed, not cut
      {{1.f, 1.f, 1.f, 1.f, 1.f}, 0.999f, 1.f},
      {{-1.f, -1.f, -1.f}, -1.f, -0.999f},
  };
  for (const Case& c : cases) {
    std::vector<AudioVoice> voices;
    for (float level : c.levels) voices.push_back(VoiceOf(Samples({level, level})));
    // Filled with 9 beforehand, so a mixer that added to the buffer instead of overwriting it
    // would fail every row.
    std::vector<float> out(2, 9.f);
    AudioMixer::Mix(voices, out, 1, 10);
    // Where low equals high, the two checks together demand that exact value.
    EXPECT_GE(out[0], c.low) << c.levels.size() << " voices";
    EXPECT_LE(out[0], c.high) << c.levels.size() << " voices";
  }
  EXPECT_LT(AudioMixer::SoftClip(1.8f), AudioMixer::SoftClip(2.5f));  // louder stays louder
  // The tight tolerance tests the slope as well: a curve leaving the knee at half steepness would
  // be off by 5e-4.
  EXPECT_NEAR(AudioMixer::SoftClip(AudioMixer::knee + 1e-3f), AudioMixer::knee + 1e-3f, 1e-5f);  // no step
}

TEST(AudioMixerTest, VoicesAdvanceByTheirPitchEndInSilenceAndLoopsWrap) {
  std::vector<AudioVoice> once{VoiceOf(Samples({0.1f, 0.2f, 0.3f, 0.4f}), 0.5f)};
  std::vector<float> out(6);
  AudioMixer::Mix(once, out, 1, 10);
  // Four samples at half volume, then silence for the two places past the clip's end.
  std::vector<float> expected{0.05f, 0.1f, 0.15f, 0.2f, 0.f, 0.f};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  // Mix moves the voices it is given, so the caller's own copy shows that the clip is over.
  EXPECT_TRUE(once[0].Ended());

  std::vector<AudioVoice> looped{VoiceOf(Samples({0.1f, 0.2f, 0.3f}), 1, true)};
  AudioMixer::Mix(looped, out, 1, 10);
  expected = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_FLOAT_EQ(out[i], expected[i]) << i;
  // Six samples were two full passes, so the voice is back at 0. One more sample gives the first
  // value again and leaves the position at 1 / 10 Hz = 0.1 s.
  AudioMixer::Mix(looped, std::span<float>(out).first(1), 1, 10);
  EXPECT_FLOAT_EQ(out[0], 0.1f);  // the next buffer goes on where the last one stopped
  EXPECT_NEAR(looped[0].position, 0.1, 1e-9);

  // Pitch 2 reads the samples at 0, 2 and 4; the next would be 6, past the end.
  std::vector<AudioVoice> fast{VoiceOf(Samples({0.f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}), 1, false, 2)};
  AudioMixer::Mix(fast, out, 1, 10);
  expected = {0.f, 0.2f, 0.4f, 0.f, 0.f, 0.f};
  for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
}

TEST(AudioMixerTest, ResamplesAndMapsChannels) {
  // A 10 Hz clip into a 20 Hz buffer: every other sample lies halfway between two.
  std::vector<AudioVoice> slow{VoiceOf(Samples({0.f, 0.4f}))};
  std::vector<float> out(4);
  // Each output sample advances half a clip sample, to 0, 0.5, 1 and 1.5, so out[1] is the middle
  // of 0 and 0.4. The last one lies beyond the final sample and is left unchecked.
  AudioMixer::Mix(slow, out, 1, 20);
  EXPECT_NEAR(out[1], 0.2f, 1e-6f);
  EXPECT_NEAR(out[2], 0.4f, 1e-6f);

  std::vector<AudioVoice> mono{VoiceOf(Samples({0.3f, 0.3f}))};
  // Four floats are two interleaved stereo frames; a mono sample goes to both sides at full level.
  std::vector<float> stereo(4);
  AudioMixer::Mix(mono, stereo, 2, 10);
  EXPECT_EQ(stereo, (std::vector<float>{0.3f, 0.3f, 0.3f, 0.3f}));

  // One stereo frame, not two samples. Mono output takes the average of its sides: (0.2 + 0.4) / 2
  // = 0.3.
  std::vector<AudioVoice> toMono{VoiceOf(Samples({0.2f, 0.4f}, 2))};
  std::vector<float> one(1);
  AudioMixer::Mix(toMono, one, 1, 10);
  EXPECT_FLOAT_EQ(one[0], 0.3f);

  std::vector<AudioVoice> toStereo{VoiceOf(Samples({0.2f, 0.4f}, 2))};
  // Only one frame is asked for, since the clip holds no more.
  AudioMixer::Mix(toStereo, std::span<float>(stereo).first(2), 2, 10);
  EXPECT_FLOAT_EQ(stereo[0], 0.2f);
  EXPECT_FLOAT_EQ(stereo[1], 0.4f);
}

TEST(AudioMixerTest, ASilentVoiceStillRunsOn) {
  std::vector<AudioVoice> voices{VoiceOf(Samples({0.5f, 0.5f, 0.5f, 0.5f}), 0)};
  std::vector<float> out(3, 1.f);
  AudioMixer::Mix(voices, out, 1, 10);
  EXPECT_EQ(out, (std::vector<float>{0.f, 0.f, 0.f}));
  // Three samples at 10 Hz are 0.3 s. A voice that stood still while silent would come back in the
  // wrong place.
  EXPECT_NEAR(voices[0].position, 0.3, 1e-9);
}
