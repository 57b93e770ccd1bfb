// Letter boards for swapping: the match boards with the swap animation in place, a move level with moves to
// spend, the two swap sounds as silent clips, and the headless backend recording what sounded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/storage/KeyValueStore.h"
#include "session/AnimationAssistant.h"
#include "session/MoveFixture.h"
#include "ui/AudioAssistant.h"

class SwapFixture : public MoveFixture {
 protected:
  using Names = std::vector<std::string>;

  void SetUp() override {
    MoveFixture::SetUp();
    KeyValueStore::UseMemory();  // the sounds read the mute flag
    MakeBackend(HeadlessSettings{});
    animation = GameObject::Create("AnimationAssistant")->AddComponent<AnimationAssistant>();
    animation->iteraction = true;  // as a session Reset leaves it
    session->movesCount = 10;
    GameObject* go = GameObject::Create("Audio");
    go->AddComponent<AudioSource>()->loop = true;
    go->AddComponent<AudioSource>();
    auto* audio = go->AddComponent<AudioAssistant>();
    for (const char* name : {"SwapSuccess", "SwapFailed"})
      audio->sounds.push_back({name, {AudioClip::Create(name, std::vector<float>(20, 0.f), 1, 100)}});
  }
  void TearDown() override {
    MoveFixture::TearDown();
    backend.reset();
  }

  // The last backend made is the installed one, so a test may switch to a touch device.
  void MakeBackend(HeadlessSettings settings) {
    backend.reset();
    settings.seed = 5;
    backend = std::make_unique<HeadlessBackend>(settings);
  }

  void Step(int frames = 1) { backend->StepFrames(frames); }
  // Steps until no swap runs and none holds the board; true when that happened within `maxFrames`.
  bool SwapsEnd(int maxFrames = 120) {
    return StepUntil([this] { return !animation->swaping && session->animate == 0; }, maxFrames);
  }
  // Board frames stepped through the backend, so sounds and input are those of real frames.
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); i++) Step();
    return done();
  }

  size_t SoundMark() const { return backend->audio.Mark(); }
  Names SoundsSince(size_t mark) const { return backend->audio.NamesSince(mark); }
  static int Count(const Names& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }

  static Vector3 SlotPosition(int x, int y) { return Slot::GetSlot(x, y)->transform().position(); }

  std::unique_ptr<HeadlessBackend> backend;
  AnimationAssistant* animation = nullptr;
};
