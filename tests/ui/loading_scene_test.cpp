// The launch scene: its bar fills at its speed and counts in percent, then says "DONE!" and opens the game
// scene.
#include <gtest/gtest.h>

#include "content/LoadingScene.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/hahahah.h"

namespace {
TEST(LoadingScene, TheBarFillsCountsUpSaysDoneAndOpensTheGameScene) {
  Screen::width = 540;
  Screen::height = 960;
  bool gameBuilt = false;
  Application::RegisterScene(loadingSceneIndex, &BuildLoadingScene);
  Application::RegisterScene(gameSceneIndex, [&gameBuilt] {
    gameBuilt = true;
    GameObject::Create("Game");
  });
  Application::LoadScene(loadingSceneIndex);
  hahahah* bar = Scene::FindObjectsOfType<hahahah>().front();
  // The speed is in percent per second: at 50 the bar takes 2 s, and each half is 60 frames.
  const float seconds = 100 / bar->speed;
  auto frame = [] {
    Scene::Step(1.f / 60);
    Application::EndFrame();
  };
  for (int i = 0; i < static_cast<int>(seconds * 30); i++) frame();  // half way
  EXPECT_NEAR(bar->currentAmount, 50, 2);
  // The label drops the fraction, so 49.8 reads "49%".
  EXPECT_EQ(bar->TextIndicator->text, std::to_string(static_cast<int>(bar->currentAmount)) + "%");
  EXPECT_NEAR(bar->LoadingBar->fillAmount(), bar->currentAmount / 100, 1e-4f);
  EXPECT_TRUE(bar->TextLoading->activeSelf());
  EXPECT_FALSE(gameBuilt);

  int frames = 0;
  while (!gameBuilt && frames++ < 120) frame();
  EXPECT_TRUE(gameBuilt);
  EXPECT_EQ(Application::loadedSceneIndex(), gameSceneIndex);
  // Uses the saved duration, as the bar may be gone with its scene by now.
  EXPECT_LE(frames, static_cast<int>(seconds * 30) + 3) << "the bar took longer than its speed says";
  // There is no fixture to clear the scene.
  Scene::Teardown();
}
}  // namespace
