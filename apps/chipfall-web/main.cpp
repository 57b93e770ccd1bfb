// chipfall in a browser: wires the web backend, the saved game, the content and the game scene
// together and hands the frame loop to the page.
#include <cstdio>
#include <string>

#include "content/ContentDir.h"
#include "content/GameScene.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

int main() {
  std::string error;
  if (!WebBackend::Init(WebSettings{}, error)) {
    std::fprintf(stderr, "chipfall: %s\n", error.c_str());
    return 1;
  }
  // Without the browser's storage (a private window) the game still plays; the page says the
  // progress will not be kept.
  if (WebBackend::storageAvailable()) KeyValueStore::UseFile(std::string(WebBackend::profileFolder()) + "/store.json");
  else Log::Write("Profile: the browser's storage is unavailable; progress lasts until the page closes");
  GameSceneOptions scene;
  scene.levels = LoadShippedLevels();
  BuildGameScene(scene);
  WebBackend::Run();
  return 0;
}
