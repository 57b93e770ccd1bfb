// Crash injection: the headless game plays and saves on a store file and is killed with SIGKILL at random
// moments, then started again on what it left. After every kill the file must be whole, the one last reported
// or a newer one, and keep every bit of progress reported as saved. CHIPFALL_CRASH_KILLS sets the number of
// kills (scripts/crash-test runs thousands).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr int defaultKills = 30;  // each start costs many times more under the sanitizers
#else
constexpr int defaultKills = 200;
#endif

int Kills() {
  const char* text = std::getenv("CHIPFALL_CRASH_KILLS");
  int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : defaultKills;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same hash the player prints.
uint64_t Hash(const std::string& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// What a save promises: the unlocked level, the first-win flag and the best score of each level.
struct Progress {
  uint64_t hash = 0;
  int level = 1;
  int firstPass = 0;
  std::map<int, int> scores;
};

std::map<int, int> Scores(const std::string& text) {
  std::map<int, int> scores;
  std::stringstream in(text);
  std::string piece;
  while (std::getline(in, piece, ';')) {
    size_t colon = piece.find(':');
    if (colon != std::string::npos) scores[std::stoi(piece.substr(0, colon))] = std::stoi(piece.substr(colon + 1));
  }
  return scores;
}

std::optional<Progress> ParseReport(const std::string& line) {
  std::stringstream in(line);
  std::string word, scores;
  Progress p;
  if (!(in >> word >> p.hash >> p.level >> p.firstPass) || word != "saved") return std::nullopt;
  in >> scores;
  p.scores = Scores(scores);
  return p;
}

// The file read strictly, as any JSON reader would; empty with `why` set when it is not a whole store.
std::optional<Progress> ReadStore(const std::string& text, std::string& why) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    why = e.what();
    return std::nullopt;
  }
  if (!root.is_object() || root.value("version", 0) != 1 || !root.contains("entries") || !root["entries"].is_object()) {
    why = "not a version 1 store";
    return std::nullopt;
  }
  const auto& entries = root["entries"];
  for (const auto& [key, value] : entries.items()) {
    if (!value.is_string() && !value.is_number_integer()) {
      why = "entry " + key + " is " + value.dump();
      return std::nullopt;
    }
  }
  Progress p;
  p.hash = Hash(text);
  p.level = entries.value("Profile_current_level", 1);
  p.firstPass = entries.value("FirstPass", 0);
  p.scores = Scores(entries.value("Profile_score", std::string()));
  return p;
}

// The player at work: its pid and the read end of its stdout.
struct Player {
  pid_t pid = -1;
  int out = -1;
  std::string pending;  // a line not yet complete
};

Player Start(const fs::path& dir, int seed) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return {};
  const std::string folder = dir.string(), seedText = std::to_string(seed), log = (dir / "player.log").string();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execl(CHIPFALL_CRASH_PLAYER_PATH, CHIPFALL_CRASH_PLAYER_PATH, folder.c_str(), seedText.c_str(), nullptr);
    _exit(127);
  }
  close(fds[1]);
  return {pid, fds[0], ""};
}

// Reads what the player wrote within `timeoutMs`; false at the end of its output.
bool ReadLines(Player& player, int timeoutMs, std::vector<std::string>& lines) {
  pollfd fd{player.out, POLLIN, 0};
  if (poll(&fd, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  ssize_t n = read(player.out, buffer, sizeof buffer);
  if (n <= 0) return false;
  player.pending.append(buffer, static_cast<size_t>(n));
  for (size_t cut; (cut = player.pending.find('\n')) != std::string::npos;) {
    lines.push_back(player.pending.substr(0, cut));
    player.pending.erase(0, cut + 1);
  }
  return true;
}

bool KeepsProgress(const Progress& store, const Progress& saved, std::string& why) {
  if (store.level < saved.level) why = "the unlocked level went back from " + std::to_string(saved.level);
  if (store.firstPass < saved.firstPass) why = "the first win was lost";
  for (const auto& [level, score] : saved.scores) {
    auto found = store.scores.find(level);
    if (found == store.scores.end() || found->second < score)
      why = "the best score of level " + std::to_string(level) + " went below " + std::to_string(score);
  }
  return why.empty();
}
}  // namespace

TEST(CrashInjection, KilledAtRandomMomentsTheStoreIsWholeAndKeepsWhatWasSaved) {
  const fs::path dir = fs::path(testing::TempDir()) / ("chipfall-crash-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path store = dir / "store.json";
  std::mt19937 rng(12);  // the kill moments; the clock makes each run differ anyway
  const int kills = Kills();
  std::optional<Progress> saved;  // the last progress reported as saved
  int reports = 0;

  for (int round = 0; round < kills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round + 1));
    Player player = Start(dir, round + 1);
    ASSERT_GT(player.pid, 0);
    // Most kills come after a few saves; every tenth run goes on until a level is won (or a dozen saves), so
    // progress is made.
    const bool untilWin = round % 10 == 9;
    const int savesWanted = static_cast<int>(rng() % 6);
    const int startLevel = saved ? saved->level : 1;
    std::vector<std::string> lines;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool alive = true;
    auto done = [&] {
      if (!untilWin) return static_cast<int>(lines.size()) >= savesWanted;
      // On the last level a win unlocks nothing: a dozen saves cover a level played through.
      if (lines.size() >= 12) return true;
      for (const std::string& line : lines)
        if (auto p = ParseReport(line); p && p->level > startLevel) return true;
      return false;
    };
    while (alive && !done() && std::chrono::steady_clock::now() < deadline) alive = ReadLines(player, 100, lines);
    ASSERT_TRUE(alive) << "the player ended by itself:\n" << ReadText(dir / "player.log");
    usleep(static_cast<useconds_t>(rng() % 15000));
    kill(player.pid, SIGKILL);
    int status = 0;
    waitpid(player.pid, &status, 0);
    while (ReadLines(player, 1000, lines)) {
    }
    close(player.out);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << ReadText(dir / "player.log");

    for (const std::string& line : lines) {
      auto p = ParseReport(line);
      ASSERT_TRUE(p) << line;
      std::string why;
      if (saved) {
        ASSERT_TRUE(KeepsProgress(*p, *saved, why)) << "a later save lost progress: " << why;
      }
      saved = p;
      ++reports;
    }
    if (!saved) continue;  // killed before the first save: nothing promised yet
    std::string why;
    auto left = ReadStore(ReadText(store), why);
    ASSERT_TRUE(left) << "the store is not whole: " << why << "\n" << ReadText(store);
    // The last save reported, or one that reached the disk before its report could be written.
    if (left->hash != saved->hash) {
      ASSERT_TRUE(KeepsProgress(*left, *saved, why)) << "the store lost saved progress: " << why;
    }
    for (const auto& entry : fs::directory_iterator(dir)) {
      const std::string name = entry.path().filename().string();
      ASSERT_EQ(name.find(".damaged-"), std::string::npos) << "the player found its store damaged: " << name;
      ASSERT_EQ(name.find(".newer-"), std::string::npos) << name;
    }
  }
  ASSERT_TRUE(saved);
  EXPECT_GT(reports, kills);
  if (kills >= 10) {
    EXPECT_GT(saved->level, 1) << "no level was won between kills";
  }
  fs::remove_all(dir);
}
