// The audio assistant: the mixing window, unknown names, variants and the climbing match notes,
// the music fade, the stored mute switch, the small sound components, and the authored sound list.
#include <gtest/gtest.h>

#include <any>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/AudioAssistant.h"
#include "ui/AudioEvent.h"
#include "ui/ButtonSound.h"
#include "ui/MuteIcon.h"

namespace {
using Names = std::vector<std::string>;

class AudioAssistantTest : public testing::Test {
 protected:
  void SetUp() override { KeyValueStore::UseMemory(); }
  void TearDown() override {
    Scene::Teardown();
    KeyValueStore::UseMemory();
  }

  // Silent clips: what matters here is which clip starts where, not how it sounds.
  static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.2f) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 100), 0.f), 1, 100);
  }
  // The audio object as the game scene has it, with a small sound list of its own.
  static AudioAssistant* Create() {
    GameObject* go = GameObject::Create("Audio");
    go->AddComponent<AudioSource>()->loop = true;
    go->AddComponent<AudioSource>();
    AudioAssistant* a = go->AddComponent<AudioAssistant>();
    a->sounds = {{"ChipCrush", {Clip("ChipCrush")}},
                 {"Buy", {Clip("Buy")}},
                 {"Three", {Clip("A"), Clip("B"), Clip("C")}},
                 {"Empty", {}},
                 {"Missing", {nullptr}},
                 {"Buy", {Clip("second Buy")}}};
    a->tracks = {{"Music", Clip("Music", 2)}, {"Menu", Clip("Menu", 2)}};
    return a;
  }
  Names Since(size_t mark) const { return backend.audio.NamesSince(mark); }
  size_t Mark() const { return backend.audio.Mark(); }
  // One shot in a window of its own: the clip it played, or "" for none.
  std::string PlayAlone(const std::string& name) {
    AudioAssistant::mixBuffer.clear();
    size_t mark = Mark();
    AudioAssistant::Shot(name);
    Names n = Since(mark);
    return n.empty() ? "" : n.back();
  }
  static std::string ClipName(const AudioSource* s) { return s->clip ? s->clip->name() : ""; }
  size_t SourceStartsSince(size_t mark) const {
    size_t n = 0;
    for (const PlayedSound& sound : backend.audio.Since(mark)) n += sound.kind == PlayKind::Source;
    return n;
  }

  HeadlessBackend backend;  // frames of 1/60 s
};
}  // namespace

TEST_F(AudioAssistantTest, ShotPlaysEachNameOncePerMixingWindow) {
  AudioAssistant* a = Create();
  backend.Step();
  size_t mark = Mark();
  for (int i = 0; i < 5; ++i) AudioAssistant::Shot("ChipCrush");
  AudioAssistant::Shot("Buy");
  EXPECT_EQ(Since(mark), (Names{"ChipCrush", "Buy"}));
  for (const PlayedSound& sound : backend.audio.Since(mark)) {
    EXPECT_EQ(sound.kind, PlayKind::OneShot);
    EXPECT_EQ(sound.volume, 1.f);
  }
  EXPECT_TRUE(a->sfx->isPlaying());  // both over each other on the effects source
  EXPECT_FALSE(a->music->isPlaying());

  // Asked for on every frame it sounds once per 0.05 s window of real time, also while the game
  // clock stands still.
  Time::timeScale = 0;
  mark = Mark();
  for (int f = 0; f < 60; ++f) {
    AudioAssistant::Shot("ChipCrush");
    backend.Step();
  }
  std::vector<double> times;
  for (const PlayedSound& sound : backend.audio.Since(mark)) times.push_back(sound.time);
  ASSERT_GE(times.size(), 15u);
  for (size_t k = 1; k < times.size(); ++k) {
    EXPECT_GE(times[k] - times[k - 1], AudioAssistant::mixBufferClearDelay - 1e-4);
    EXPECT_LE(times[k] - times[k - 1], AudioAssistant::mixBufferClearDelay + backend.frameTime() + 1e-4);
  }
}

TEST_F(AudioAssistantTest, UnknownNamesAndSoundsWithoutClipsAreIgnored) {
  size_t mark = Mark();
  AudioAssistant::Shot("ChipCrush");  // no assistant yet
  AudioAssistant* a = Create();
  for (const char* name : {"Nope", "chipcrush", "", "Empty", "Missing"}) AudioAssistant::Shot(name);
  EXPECT_TRUE(Since(mark).empty());
  // A sound without clips is turned away before it takes its place in the window; a missing
  // clip is a variant that happens to be silent.
  EXPECT_EQ(AudioAssistant::mixBuffer, (Names{"Missing"}));
  EXPECT_EQ(a->GetSoundByName("Buy"), &a->sounds[1]);  // the first of that name
  EXPECT_EQ(a->GetSoundByName("buy"), nullptr);
}

TEST_F(AudioAssistantTest, VariantsAreDrawnAtRandom) {
  Create();
  Random::InitState(7);
  std::map<std::string, int> counts;
  for (int i = 0; i < 90; ++i) ++counts[PlayAlone("Three")];
  EXPECT_EQ(counts.size(), 3u);
  for (const char* clip : {"A", "B", "C"}) EXPECT_GE(counts[clip], 15) << clip;
}

TEST_F(AudioAssistantTest, ClimbingSoundStepsUpUntilANewMoveOrAPause) {
  AudioAssistant* a = Create();
  a->sounds.push_back({"Match", {Clip("M0"), Clip("M1"), Clip("M2")}, true});
  a->climbRestart = "Buy";
  EXPECT_EQ(PlayAlone("Match"), "M0");
  EXPECT_EQ(PlayAlone("Match"), "M1");
  EXPECT_EQ(PlayAlone("Match"), "M2");
  EXPECT_EQ(PlayAlone("Match"), "M2");  // holds at the top
  EXPECT_EQ(PlayAlone("Buy"), "Buy");
  EXPECT_EQ(PlayAlone("Match"), "M0");

  // One wave of a cascade fills one window and so takes one step.
  AudioAssistant::Shot("Match");
  EXPECT_EQ(PlayAlone("Match"), "M1");

  backend.StepSeconds(a->climbPause + 0.1f);
  EXPECT_EQ(PlayAlone("Match"), "M0");

  // Climbing takes the same draws from the shared generator as picking a variant would.
  Random::InitState(3);
  for (int i = 0; i < 3; ++i) PlayAlone("Match");
  uint32_t afterClimb = Random::NextRaw();
  Random::InitState(3);
  for (int i = 0; i < 3; ++i) Random::Range(0, 3);
  EXPECT_EQ(Random::NextRaw(), afterClimb);
}

TEST_F(AudioAssistantTest, PlayMusicFadesOutThenInOnTheNewTrack) {
  AudioAssistant* a = Create();
  AudioSource* music = a->music.Get();
  size_t mark = Mark();
  a->PlayMusic("Music");  // nothing to fade out: in at once
  EXPECT_EQ(ClipName(music), "Music");
  EXPECT_EQ(Since(mark), (Names{"Music"}));
  EXPECT_EQ(music->volume, 0.f);
  backend.StepSeconds(0.35f);
  EXPECT_EQ(music->volume, a->musicVolume);

  a->musicVolume = 0.8f;
  Time::timeScale = 0;  // the fade runs on real time
  mark = Mark();
  a->PlayMusic("Menu");
  EXPECT_EQ(a->currentTrack, "Menu");
  std::vector<float> out, in;
  for (int f = 0; f < 45; ++f) {
    backend.Step();
    (ClipName(music) == "Music" ? out : in).push_back(music->volume);
  }
  ASSERT_GE(out.size(), 15u);
  ASSERT_GE(in.size(), 15u);
  EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
  EXPECT_LT(out.back(), 0.1f);
  EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
  EXPECT_LT(in.front(), 0.1f);
  EXPECT_EQ(music->volume, 0.8f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Since(mark), (Names{"Menu"}));
  EXPECT_EQ(SourceStartsSince(mark), 1u);
}

TEST_F(AudioAssistantTest, SameTrackDipsWithoutRestartingAndUnknownTrackStops) {
  AudioAssistant* a = Create();
  AudioSource* music = a->music.Get();
  a->PlayMusic("Music");
  backend.StepSeconds(0.5f);
  size_t mark = Mark();
  a->PlayMusic("Music");
  std::vector<float> volumes;
  for (int f = 0; f < 45; ++f) {
    backend.Step();
    volumes.push_back(music->volume);
  }
  // Down from full and back up, 0.3 s each way.
  EXPECT_GT(volumes.front(), 0.8f);
  EXPECT_LT(*std::min_element(volumes.begin(), volumes.end()), 0.1f);
  EXPECT_GE(std::count_if(volumes.begin(), volumes.end(), [](float v) { return v < 1; }), 33);
  EXPECT_EQ(music->volume, 1.f);
  EXPECT_GT(music->time(), 1.f);  // played on through the dip
  EXPECT_TRUE(Since(mark).empty());

  a->PlayMusic("Nope");
  backend.StepSeconds(0.4f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(music->clip, nullptr);
  EXPECT_EQ(a->currentTrack, "Nope");
}

TEST_F(AudioAssistantTest, MuteSilencesTheMusicKeepsItsTrackAndIsStored) {
  AudioAssistant* a = Create();
  AudioSource* music = a->music.Get();
  a->PlayMusic("Music");
  backend.StepSeconds(0.4f);
  a->MuteButton();
  EXPECT_TRUE(a->mute);
  EXPECT_EQ(KeyValueStore::GetInt("Mute"), 1);
  backend.StepSeconds(0.4f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(a->currentTrack, "Music");

  // The switch is the music's: effects still sound.
  EXPECT_EQ(PlayAlone("Buy"), "Buy");

  // A page asking for another track while muted only changes the track to come back to.
  size_t mark = Mark();
  a->PlayMusic("Menu");
  backend.StepSeconds(0.7f);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(SourceStartsSince(mark), 0u);

  a->MuteButton();
  EXPECT_EQ(KeyValueStore::GetInt("Mute"), 0);
  backend.StepSeconds(0.7f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(ClipName(music), "Menu");
  EXPECT_EQ(music->volume, 1.f);
}

TEST_F(AudioAssistantTest, MuteIsFlushedAndHoldsFromTheStartOfTheNextRun) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("chipfall-audio-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  KeyValueStore::UseFile(dir / "store.json");
  AudioAssistant* a = Create();
  EXPECT_FALSE(a->mute);  // a fresh store
  a->MuteButton();
  // What is on the disk right now, before anything else could save it.
  fs::copy_file(dir / "store.json", dir / "copy.json");
  Scene::Teardown();
  KeyValueStore::UseFile(dir / "copy.json");

  a = Create();
  EXPECT_TRUE(a->mute);
  size_t mark = Mark();
  a->PlayMusic("Music");  // the first page's track
  backend.StepSeconds(1);
  EXPECT_FALSE(a->music->isPlaying());
  EXPECT_EQ(SourceStartsSince(mark), 0u);
  a->MuteButton();
  backend.StepSeconds(0.7f);
  EXPECT_EQ(ClipName(a->music.Get()), "Music");
  EXPECT_TRUE(a->music->isPlaying());

  KeyValueStore::UseMemory();
  fs::remove_all(dir);
}

TEST_F(AudioAssistantTest, ButtonClicksAnimationEventsAndTheMuteIcon) {
  AudioAssistant* a = Create();
  a->sounds.push_back({"UIButton", {Clip("UIButton")}});
  GameObject* b = GameObject::Create("Button");
  Button* button = b->AddComponent<Button>();
  b->AddComponent<ButtonSound>();
  backend.Step();  // the start step binds the click
  size_t mark = Mark();
  button->Click();
  EXPECT_EQ(Since(mark), (Names{"UIButton"}));

  GameObject* animated = GameObject::Create("Chip");
  animated->AddComponent<AudioEvent>();
  mark = Mark();
  animated->SendMessage("SoundShot", std::any(std::string("Buy")), SendMessageOptions::RequireReceiver);
  animated->SendMessage("SoundShot", std::any(1.5f), SendMessageOptions::RequireReceiver);  // names nothing
  EXPECT_EQ(Since(mark), (Names{"Buy"}));

  GameObject* iconObject = GameObject::Create("MuteIcon");
  Image* image = iconObject->AddComponent<Image>();
  MuteIcon* icon = iconObject->AddComponent<MuteIcon>();
  icon->on = "SoundOn";
  icon->off = "SoundOff";
  icon->UpdateIcon();
  EXPECT_EQ(image->sprite, "SoundOn");
  a->MuteButton();
  icon->UpdateIcon();
  EXPECT_EQ(image->sprite, "SoundOff");
}

TEST_F(AudioAssistantTest, EveryEffectTheGameFiresIsAuthoredAndPlays) {
  const char* fired[] = {
      "UIButton",        "Buy",           "SwapSuccess",        "SwapFailed",        "ChipHit",
      "ChipCrush",       "StoneCrush",    "SugarCreate",        "SugarCrush",        "CreateBomb",
      "BombCrush",       "CreateCrossBomb", "CrossBombCrush",   "CreateColorBomb",   "ColorBombCrush",
      "RainbowHeartCreate", "RainbowHeartCrush", "LadybirdCreate", "LadybirdCrush",  "BlockHit",
      "BlockCrush",      "WeedCreate",    "WeedCrush",          "JellyrHit",         "JellyCrush",
      "MagicFinger",     "Shuffle",       "TargetIsReached",    "NoMoreMoves",       "TimeWarrning",
      "YouWin",          "YouLose",
  };
  AudioAssistant* a = Sounds::Create();
  for (const char* name : fired) {
    SCOPED_TRACE(name);
    AudioAssistant::Sound* sound = a->GetSoundByName(name);
    ASSERT_NE(sound, nullptr);
    ASSERT_FALSE(sound->clips.empty());
    for (const auto& clip : sound->clips) {
      ASSERT_NE(clip, nullptr);
      EXPECT_EQ(clip->name(), name);
      EXPECT_GT(clip->length(), 0.03);
    }
    EXPECT_EQ(PlayAlone(name), name);
  }

  // Both loops play on the music source and keep going past their end.
  for (const char* track : {Sounds::playMusic, Sounds::menuMusic}) {
    SCOPED_TRACE(track);
    a->PlayMusic(track);
    backend.StepSeconds(0.7f);
    ASSERT_EQ(ClipName(a->music.Get()), track);
    backend.StepSeconds(static_cast<float>(a->music->clip->length()) + 0.5f);
    EXPECT_TRUE(a->music->isPlaying());
  }
}

TEST_F(AudioAssistantTest, TheEffectsSwitchAndBothVolumesAreKeptBesideMuteAndReadBackClamped) {
  AudioAssistant* a = Create();
  EXPECT_FALSE(a->effectsMute);
  EXPECT_EQ(a->musicVolume, 1.f) << "a fresh store plays at full volume";
  EXPECT_EQ(a->effectsVolume, 1.f);

  a->SetEffectsVolume(0.4f);
  EXPECT_EQ(KeyValueStore::GetInt("EffectsVolume"), 40);
  backend.Step();
  size_t mark = Mark();
  AudioAssistant::Shot("Buy");
  ASSERT_EQ(Since(mark), Names{"Buy"});
  EXPECT_FLOAT_EQ(backend.audio.played.back().volume, 0.4f);

  // Off, an effect still takes its place in the window and its draw, so sound on or off plays the same
  // game; it only does not sound.
  a->EffectsMuteButton();
  EXPECT_EQ(KeyValueStore::GetInt("EffectsMute"), 1);
  AudioAssistant::mixBuffer.clear();
  Random::InitState(5);
  mark = Mark();
  AudioAssistant::Shot("Three");
  EXPECT_TRUE(Since(mark).empty());
  const uint32_t afterMuted = Random::NextRaw();
  Random::InitState(5);
  (void)Random::Range(0, 3);
  EXPECT_EQ(Random::NextRaw(), afterMuted);

  a->PlayMusic("Music");
  backend.StepSeconds(0.4f);
  a->SetMusicVolume(0.25f);
  EXPECT_EQ(KeyValueStore::GetInt("MusicVolume"), 25);
  EXPECT_EQ(a->music->volume, 0.25f) << "the playing track follows at once";
  a->PlayMusic("Menu");
  backend.StepSeconds(0.7f);
  EXPECT_EQ(a->music->volume, 0.25f) << "and so does the next one";

  // The next run reads them back; a damaged value is brought into range.
  KeyValueStore::SetInt("EffectsVolume", 250);
  KeyValueStore::SetInt("MusicVolume", -3);
  Scene::Teardown();
  a = Create();
  EXPECT_TRUE(a->effectsMute);
  EXPECT_EQ(a->effectsVolume, 1.f);
  EXPECT_EQ(a->musicVolume, 0.f);
  EXPECT_FALSE(a->mute) << "the music's switch is its own";
}
