// The special pieces' templates as the game registers them: one per kind and colour with the kind's power
// id, built from a level's power-up layer, announced by their own sounds; the bolt and the bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/Sounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "pieces/ColorBomb.h"
#include "pieces/CrossBomb.h"
#include "pieces/Ladybird.h"
#include "pieces/Lightning.h"
#include "pieces/PieceFixture.h"
#include "pieces/RainbowHeart.h"
#include "pieces/SimpleBomb.h"
#include "ui/AudioAssistant.h"

namespace {

// Checks the special pieces against the session's power-up table, the level layer and the sounds
// they play. Audio registers a clip for each effect name, so a test can clear the mix buffer, act,
// and ask Played whether a name turned up.
class PieceTemplates : public PieceFixture {
 protected:
  // Every authored effect, each with a silent clip: enough to see which names are played.
  static void Audio() {
    // The sources go on before the assistant, so they are already there when it is attached.
    GameObject* go = GameObject::Create("Audio");
    go->AddComponent<AudioSource>();
    go->AddComponent<AudioSource>();
    AudioAssistant* audio = go->AddComponent<AudioAssistant>();
    for (const Sounds::Effect& e : Sounds::Effects())
      audio->sounds.push_back({e.name, {AudioClip::Create(e.name, std::vector<float>(10, 0.f), 1, 100)}});
  }
  static bool Played(const std::string& name) {
    // Finds only names still in the buffer, so it has to be asked before the buffer is cleared.
    return std::find(AudioAssistant::mixBuffer.begin(), AudioAssistant::mixBuffer.end(), name) !=
           AudioAssistant::mixBuffer.end();
  }
};

TEST_F(PieceTemplates, EveryKindHasItsTemplatesCarryingItsPowerIdAndColour) {
  Board(1, 1);
  for (const SessionAssistant::PowerUps& kind : scene->session->powerups) {
    SCOPED_TRACE(kind.name);
    std::vector<int> colours;
    // A coloured kind has six templates, its content name followed by each colour's chip type. A
    // colourless kind has one under the bare content name; -1 stands for it here and must come
    // back as Chip::universalColor.
    if (kind.color)
      colours = {0, 1, 2, 3, 4, 5};
    else
      colours = {-1};
    for (int id : colours) {
      std::string name = kind.contentName + (id >= 0 ? Chip::chipTypes[static_cast<size_t>(id)] : "");
      SCOPED_TRACE(name);
      GameObject* go = scene->content->GetItem(name);
      ASSERT_NE(go, nullptr);
      Chip* chip = go->GetComponent<Chip>();
      ASSERT_NE(chip, nullptr);
      EXPECT_EQ(chip->chipType, kind.name);
      EXPECT_EQ(chip->powerId, kind.levelEditorID);
      EXPECT_EQ(chip->id, id >= 0 ? id : Chip::universalColor);
      // GetItem put a real object in the scene, so each is removed before the next is fetched.
      GameObject::Destroy(go);
    }
  }
}

TEST_F(PieceTemplates, ALevelsPowerUpCodesBuildTheirPieces) {
  auto level = BoardScene::NewLevel(5, 1);
  level->chipCount = 6;
  const std::vector<std::string> kinds = {"SimpleBomb", "CrossBomb", "ColorBomb", "RainbowHeart", "Ladybird"};
  // Codes start at 1, so column 0 holds code 1, SimpleBomb, and column 4 code 5, Ladybird. The
  // order of the kinds list is therefore part of the check.
  for (int x = 0; x < 5; x++) level->SetPowerup(x, 0, x + 1);
  ASSERT_GE(scene->Build(level), 0);
  BoardScene::Frames(1);
  for (int x = 0; x < 5; x++) {
    Chip* chip = BoardScene::ChipAt(x, 0);
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->chipType, kinds[static_cast<size_t>(x)]);
    EXPECT_EQ(chip->powerId, x + 1);
  }
}

TEST_F(PieceTemplates, EachPieceAnnouncesItselfAndGoesOffWithItsOwnSounds) {
  Board(3, 1);
  Audio();
  struct SoundCase {
    const char* kind;
    const char* created;
    const char* goesOff;
  };
  const std::vector<SoundCase> cases = {{"SimpleBomb", "CreateBomb", "BombCrush"},
                                        {"CrossBomb", "CreateCrossBomb", "CrossBombCrush"},
                                        {"ColorBomb", "CreateColorBomb", "ColorBombCrush"},
                                        {"RainbowHeart", "RainbowHeartCreate", "RainbowHeartCrush"},
                                        {"Ladybird", "LadybirdCreate", "LadybirdCrush"}};
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.kind);
    // Drops what the previous kind left behind; otherwise an old sound could pass for this one.
    AudioAssistant::mixBuffer.clear();
    Chip* piece = Piece(c.kind, 1, 0, 1);
    // Checked before any further frame is stepped, so the sound has to come from creating the
    // piece itself.
    EXPECT_TRUE(Played(c.created));
    // Taken before the piece is destroyed, because the lambda below needs to see it disappear and
    // the raw pointer would dangle.
    Ref<GameObject> object = piece->gameObject();
    NextEvent();
    piece->DestroyChip();
    bool heard = false;
    // The condition doubles as a recorder: at each check it notes whether the sound was played and
    // empties the buffer. Since heard never goes back to false, a sound early in a long effect
    // still counts when the piece finally disappears.
    ASSERT_TRUE(BoardScene::StepUntil(
        [&] {
          heard = heard || Played(c.goesOff);
          // A window at a time: what played in the last one is gone from the buffer by the next.
          AudioAssistant::mixBuffer.clear();
          return !object;
        },
        1200));
    EXPECT_TRUE(heard);
    Settle({});
  }
}

TEST_F(PieceTemplates, TheBoltAndTheBurstsRemoveThemselves) {
  Board(2, 1);
  std::vector<Ref<GameObject>> effects;
  // The bursts are left alone after creation, so they have to end by themselves.
  for (const char* name : {"BombExplosion", "CrossBombExplosion", "ColorBombExplosion", "RainbowHeartBurst",
                           "LadybirdStrike"}) {
    GameObject* go = scene->content->GetItem(name);
    ASSERT_NE(go, nullptr) << name;
    EXPECT_NE(go->GetComponent<ParticleSystem>(), nullptr) << name;
    effects.push_back(go);
  }
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  Lightning* bolt = Lightning::CreateLightning(2, &a->transform, &b->transform, Color::white());
  ASSERT_NE(bolt, nullptr);
  // The bolt needs a cue to go: losing one end starts its fade, while the other end stays in
  // place.
  GameObject::Destroy(b);
  effects.push_back(bolt->gameObject());
  // An empty Ref means its object is gone, so none_of holds only when the five bursts and the bolt
  // have all been removed, within 120 steps.
  ASSERT_TRUE(BoardScene::StepUntil(
      [&] { return std::none_of(effects.begin(), effects.end(), [](const Ref<GameObject>& e) { return bool(e); }); },
      120));
}

}  // namespace
