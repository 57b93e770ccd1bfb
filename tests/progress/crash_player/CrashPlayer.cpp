// crash_player DATA_DIR SEED: the game headless on the store file DATA_DIR/store.json, played by the bot level
// after level for ever, as a player would: the level list, the popup, play, and again. After every save that
// reached the disk it writes one line to stdout, "saved HASH LEVEL FIRSTPASS SCORES", the progress it may
// count on from then on. The crash-injection test kills it with SIGKILL at random moments.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "AutoPlayer.h"
#include "board/FieldAssistant.h"
#include "board/Level.h"
#include "content/GameScene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfileUtils.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
// FNV-1a: the same bytes give the same number in the test that reads the file after the kill.
uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Between levels: the highest unlocked level again, through the popup as a tap on the map would; a player
// without lives waits for them, which here takes no time.
class Navigator : public Component {
 public:
  void Awake() override { UIAssistant::onShowPage.Subscribe(this, &Navigator::Report); }

  void Update() override {
    const UIAssistant* ui = UIAssistant::main;
    const ProfileAssistant* profiles = ProfileAssistant::main;
    if (!ui || !profiles || !profiles->local_profile || CPanel::uiAnimation > 0) return;
    const std::string& page = ui->GetCurrentPage();
    if (page == "LevelSelectedPopup") {
      if (FieldAssistant::main) FieldAssistant::main->StartLevel();
    } else if (page == "LevelList" || page == "YouWin" || page == "YouWinBestScore" || page == "YouLose" ||
               page == "NotEnoughLives") {
      if (LiveSystemAssistant::lives() < 1) LiveSystemAssistant::lives(LiveSystemAssistant::lives_limit);
      int last = Level::all.empty() ? 1 : Level::all.rbegin()->first;
      Level::LoadLevel(std::clamp(profiles->local_profile->current_level, 1, last));
    }
  }

 private:
  // Runs after the profile's own save on the same page change.
  void Report(const std::string&) {
    if (!KeyValueStore::Save()) return;
    const std::string line = "saved " + std::to_string(Hash(ReadFile(KeyValueStore::FilePath()))) + " " +
                             std::to_string(KeyValueStore::GetInt(UserProfileUtils::currentLevelKey)) + " " +
                             std::to_string(KeyValueStore::GetInt("FirstPass")) + " " +
                             KeyValueStore::GetString(UserProfileUtils::scoreKey) + "\n";
    // One write, so a kill never leaves half a line.
    if (write(STDOUT_FILENO, line.data(), line.size()) < 0) std::_Exit(1);
  }
};
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: crash_player DATA_DIR SEED\n");
    return 2;
  }
  HeadlessSettings settings;
  settings.seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  HeadlessBackend backend(settings);
  KeyValueStore::UseFile(std::filesystem::path(argv[1]) / "store.json");
  GameSceneOptions options;
  options.levels = LoadShippedLevels();
  BuildGameScene(options);
  GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(settings.seed.value_or(1));
  GameObject::Create("Navigator")->AddComponent<Navigator>();
  for (;;) backend.Step();
}
