// Boards with blockers and jelly for the piece tests, drawn as rows of letters and built by the real
// board builder from the real templates, with the sounds they play listened to by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Chip.h"
#include "board/Slot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "support/BoardScene.h"
#include "ui/AudioAssistant.h"

class BlockerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Random::InitState(11);
    KeyValueStore::UseMemory();
    scene = std::make_unique<BoardScene>();
    session = scene->session;
    AudioListener::SetOutput(&output);
    GameObject* audioObject = GameObject::Create("Audio");
    audioObject->AddComponent<AudioSource>()->loop = true;
    audioObject->AddComponent<AudioSource>();
    auto* audio = audioObject->AddComponent<AudioAssistant>();
    for (const char* name : {"BlockHit", "BlockCrush", "WeedCrush", "WeedCreate", "JellyCrush", "JellyrHit"})
      audio->sounds.push_back({name, {AudioClip::Create(name, std::vector<float>(20, 0.f), 1, 100)}});
  }
  void TearDown() override {
    scene.reset();
    Scene::Teardown();
    if (AudioListener::output() == &output) AudioListener::SetOutput(nullptr);
    output.Clear();
    heardUpTo = 0;
  }

  // Rows from the top. R G B Y P O: a plain chip of that colour; r g b y p o: that chip held by a branch;
  // 1 2 3: a block of that level; W: weed; S: a sugar drop; '.': an empty slot; '#': no slot. `jelly`, when
  // given, is a picture of the same size with the jelly code of each cell (digits; '.' for none) and makes
  // the level a jelly level. `generators` are cells in field coordinates.
  static std::shared_ptr<LevelProfile> Describe(const std::vector<std::string>& rows,
                                                const std::vector<std::string>& jelly = {},
                                                const std::vector<std::pair<int, int>>& generators = {}) {
    int h = static_cast<int>(rows.size()), w = static_cast<int>(rows.front().size());
    auto level = BoardScene::NewLevel(w, h);
    level->chip->fill(-1);
    for (int ay = 0; ay < h; ay++)
      for (int x = 0; x < w; x++) {
        char c = rows[static_cast<size_t>(ay)][static_cast<size_t>(x)];
        if (c == '#') level->SetSlot(x, ay, false);
        if (c >= '1' && c <= '3') level->SetBlock(x, ay, c - '0');
        if (c == 'W') level->SetBlock(x, ay, 4);
        if (Colour(c) >= 0 && c >= 'a') level->SetBlock(x, ay, 5);
        if (!jelly.empty() && jelly[static_cast<size_t>(ay)][static_cast<size_t>(x)] != '.')
          level->SetJelly(x, ay, jelly[static_cast<size_t>(ay)][static_cast<size_t>(x)] - '0');
      }
    if (!jelly.empty()) level->target = FieldTarget::Jelly;
    for (auto [x, y] : generators) level->SetGenerator(x, BoardScene::AuthoringRow(*level, y), true);
    return level;
  }

  // Builds the board and puts its chips at rest, with the session playing.
  void Board(const std::vector<std::string>& rows, const std::vector<std::string>& jelly = {},
             const std::vector<std::pair<int, int>>& generators = {}) {
    ASSERT_GE(scene->Build(Describe(rows, jelly, generators)), 0);
    int h = static_cast<int>(rows.size());
    for (int y = 0; y < h; y++)
      for (int x = 0; x < static_cast<int>(rows.front().size()); x++) {
        char c = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
        Vector3 at = Slot::GetSlot(x, y) ? Slot::GetSlot(x, y)->transform().position() : Vector3();
        // The builder gives a branch a chip of its own choosing; the picture says which.
        if (Chip* built = BoardScene::ChipAt(x, y)) {
          built->ParentRemove();
          GameObject::Destroy(built->gameObject());
        }
        Chip* chip = c == 'S' ? scene->field->GetSugarChip(x, y, at)
                     : Colour(c) >= 0 ? scene->field->GetNewSimpleChip(x, y, at, Colour(c))
                                      : nullptr;
        if (chip) BoardScene::Settle(chip);
      }
    session->isPlaying = true;
    // The builder's own event, as a level start adds it: nothing built is hit before the first move.
    session->EventCounter();
  }

  static int Colour(char c) {
    const std::string letters = "RGBYPO";
    size_t at = letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return at == std::string::npos ? -1 : static_cast<int>(at);
  }

  template <class T>
  static T* On(int x, int y) {
    Slot* slot = Slot::GetSlot(x, y);
    return slot ? dynamic_cast<T*>(slot->GetBlock()) : nullptr;
  }

  // Effects played since the last call.
  std::vector<std::string> Heard() {
    std::vector<std::string> names = output.NamesSince(heardUpTo);
    heardUpTo = output.Mark();
    return names;
  }
  static bool Heard(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  // Steps until nothing moves, matches or swaps for a few frames in a row.
  bool SettleBoard(int maxFrames = 1200) {
    int quiet = 0;
    return BoardScene::StepUntil(
        [&] {
          quiet = session->CanIWait() ? quiet + 1 : 0;
          return quiet > 5;
        },
        maxFrames);
  }

  void ExpectCountersAtRest() const {
    EXPECT_EQ(session->animate, 0);
    EXPECT_EQ(session->matching, 0);
    EXPECT_EQ(session->gravity, 0);
  }

  std::unique_ptr<BoardScene> scene;
  SessionAssistant* session = nullptr;
  HeadlessAudioOutput output;
  size_t heardUpTo = 0;
};
