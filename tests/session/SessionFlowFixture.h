// The game scene for level runs: the board with its pieces, the pages, sounds with silent clips, the profile
// with its lives on an in-memory store and the level registry, stepped by the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "board/Level.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "content/Pages.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/clock/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "support/BoardScene.h"
#include "ui/AudioAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

class SessionFlowTest : public testing::Test {
 protected:
  using Names = std::vector<std::string>;
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    KeyValueStore::UseMemory();
    KeyValueStore::SetInt("FirstPass", 1);  // past the first win, unless a test clears it
    Clock::SetFixed(DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc), 0);
  }
  void TearDown() override {
    Scene::Teardown();
    SessionAssistant::blockCounter = nullptr;
    SessionAssistant::jellyCounter = nullptr;
    Clock::UseSystem();
    KeyValueStore::UseMemory();
  }

  // A size x size level of random chips without refill, numbered as registered.
  static std::shared_ptr<LevelProfile> NewLevel(Limitation limitation, FieldTarget target = FieldTarget::None,
                                                int size = 9) {
    auto level = BoardScene::NewLevel(size, size);
    level->limitation = limitation;
    level->target = target;
    level->moveCount = 10;
    level->duration = 60;
    level->firstStarScore = 100;
    level->secondStarScore = 200;
    level->thirdStarScore = 300;
    return level;
  }

  // The game scene with `levels` registered as levels 1, 2, ... and a player with `lives`, started and
  // with its first page at rest.
  void Launch(const std::vector<std::shared_ptr<LevelProfile>>& levels, int lives = 5) {
    KeyValueStore::SetString(UserProfileUtils::inventoryKey, "live:" + std::to_string(lives));
    // Armed, so the refill grants nothing while a test runs.
    KeyValueStore::SetString(UserProfileUtils::nextLiveTimeKey,
                             UserProfileUtils::DateCodeText(Clock::Now() + LiveSystemAssistant::refilling_time));
    board = std::make_unique<BoardScene>();
    session = board->session;
    GameObject::Create("AnimationAssistant")->AddComponent<AnimationAssistant>();
    ui = BuildPages();
    UIAssistant::onShowPage.Subscribe([this](const std::string& page) { shown.push_back(page); });
    CreateAudio();
    GameObject* folder = GameObject::Create("Levels");
    for (const auto& level : levels) GameObject::Create("Level", &folder->transform)->AddComponent<Level>(level);
    GameObject* game = GameObject::Create("Game");
    game->AddComponent<ProfileAssistant>();
    game->AddComponent<LiveSystemAssistant>();
    backend.StepFrames(2);
    ASSERT_TRUE(RunUntil([] { return CPanel::uiAnimation == 0; }, 2));
  }

  // Starts level `number` as its start button does and runs until the board has come to rest.
  void Play(int number) {
    LevelProfile::main = Level::all.at(number);
    board->field->StartLevel();
    ASSERT_TRUE(RunUntil([this] { return session->isPlaying; }, 20));
    Settle();
  }

  // Runs until the board has been idle and the panels still for a quarter of a second.
  void Settle() {
    int quiet = 0;
    ASSERT_TRUE(RunUntil(
        [this, &quiet] {
          quiet = session->CanIWait() && CPanel::uiAnimation == 0 ? quiet + 1 : 0;
          return quiet > 15;
        },
        20));
  }

  // Real seconds of frames; true once `done` held after a frame (at once: no frame).
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) { return backend.StepUntil(done, maxSeconds); }
  void Run(float seconds) { backend.StepSeconds(seconds); }

  bool OfferShown() const { return ui->currentPage == "NoMoreMoves"; }
  static UserProfile& Profile() { return *ProfileAssistant::main->local_profile; }
  Names SoundsSince(size_t mark) const { return backend.audio.NamesSince(mark); }
  size_t SoundMark() const { return backend.audio.Mark(); }
  static int Count(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  // The end of every finished run: nothing is left counted as busy.
  void ExpectCountersAtRest() const {
    EXPECT_EQ(session->animate, 0);
    EXPECT_EQ(session->matching, 0);
    EXPECT_EQ(session->gravity, 0);
  }

  HeadlessBackend backend{HeadlessSettings{.seed = 7}};
  std::unique_ptr<BoardScene> board;
  SessionAssistant* session = nullptr;
  UIAssistant* ui = nullptr;
  Names shown;  // every page change, in order

 private:
  // The sounds the session plays, each a silent clip carrying its name.
  static void CreateAudio() {
    GameObject* go = GameObject::Create("Audio");
    go->AddComponent<AudioSource>()->loop = true;
    go->AddComponent<AudioSource>();
    auto* audio = go->AddComponent<AudioAssistant>();
    for (const char* name : {"NoMoreMoves", "TargetIsReached", "YouWin", "YouLose", "TimeWarrning"})
      audio->sounds.push_back({name, {AudioClip::Create(name, std::vector<float>(20, 0.f), 1, 100)}});
  }
};
