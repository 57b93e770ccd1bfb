// The label's value keys and the composite format they fill in.
#include "ui/DinaLabel.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "board/LevelProfile.h"
#include "board/Utils.h"
#include "boosters/BoosterButton.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "progress/LiveSystemAssistant.h"
#include "progress/ProfileAssistant.h"
#include "progress/QuorleStoreAssistant.h"
#include "session/SessionAssistant.h"

namespace {
// The table is static and would outlive the scene. The flag is cleared with it, or the next label
// to wake would skip Initialize and find no words.
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] {
  DinaLabel::words.clear();
  DinaLabel::initialized = false;
});

// Values that read the session or the level show nothing while there is none.
template <class F>
DinaLabel::Word FromSession(F read) {
  // The session is looked up on each read, not when the table is built, so a label made before the
  // session starts showing values once there is one.
  return [read] { return SessionAssistant::main ? read(*SessionAssistant::main) : std::string(); };
}
template <class F>
DinaLabel::Word FromLevel(F read) {
  return [read] { return LevelProfile::main ? read(*LevelProfile::main) : std::string(); };
}
std::string Number(int value) { return std::to_string(value); }

std::string BestScore(const LevelProfile& level) {
  ProfileAssistant* profiles = ProfileAssistant::main;
  const UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  return Number(profile ? profile->GetScore(level.level) : 0);
}

std::string ColorCollections(const SessionAssistant& session) {
  std::string out;
  for (size_t i = 0; i < session.countOfEachTargetCount.size(); i++) {
    // The counts are joined in index order and negative ones show as 0: 3, -1, 12 gives "3,0,12".
    if (i > 0) out += ",";
    out += Number(std::max(0, session.countOfEachTargetCount[i]));
  }
  return out;
}

// A field of the shop item last selected by a booster button; empty when the catalogue has none.
template <class F>
DinaLabel::Word FromSelectedItem(F read) {
  return [read] {
    const QuorleStoreAssistant* store = QuorleStoreAssistant::main;
    // The selection is read on every call, so one table entry follows whichever booster was
    // selected last.
    const QuorleStoreAssistant::ItemInfo* item = store ? store->GetItemByID(BoosterButton::boosterSelectedId) : nullptr;
    return item ? read(*item) : std::string();
  };
}

std::string Pad(const std::string& value, int alignment) {
  // The sign picks the side and the size is the least width: "42" becomes "   42" with 5 and "42
  // " with -5. Longer values are never cut.
  size_t width = static_cast<size_t>(std::abs(alignment));
  if (value.size() >= width) return value;
  std::string fill(width - value.size(), ' ');
  return alignment < 0 ? value + fill : fill + value;
}
}  // namespace

void DinaLabel::Initialize() {
  words = {
      {"CurrentLevel", FromLevel([](const LevelProfile& l) { return Number(l.level); })},
      {"CurrentScore", FromSession([](const SessionAssistant& s) { return Number(s.score); })},
      {"FirstStarScore", FromLevel([](const LevelProfile& l) { return Number(l.firstStarScore); })},
      {"SecondStarScore", FromLevel([](const LevelProfile& l) { return Number(l.secondStarScore); })},
      {"ThirdStarScore", FromLevel([](const LevelProfile& l) { return Number(l.thirdStarScore); })},
      {"BestScore", FromLevel(&BestScore)},
      {"BlockCount", [] { return Number(SessionAssistant::BlockCount()); }},
      {"BlockCountTotal", FromSession([](const SessionAssistant& s) { return Number(s.blockCountTotal); })},
      {"JellyCount", [] { return Number(SessionAssistant::JellyCount()); }},
      {"JellyCountTotal", FromSession([](const SessionAssistant& s) { return Number(s.jellyCountTotal); })},
      {"SugarCount", FromSession([](const SessionAssistant& s) { return Number(s.targetSugarDropsCount); })},
      {"SugarCountTotal", FromLevel([](const LevelProfile& l) { return Number(l.targetSugarDropsCount); })},
      {"CurrentMoves", FromSession([](const SessionAssistant& s) { return Number(s.movesCount); })},
      {"CurrentTime", FromSession([](const SessionAssistant& s) { return Utils::ToTimerFormat(s.timeLeft); })},
      {"WaitingStatus", [] { return Utils::waitingStatus; }},
      {"TargetModeName", FromSession([](const SessionAssistant& s) { return s.GetTargetModeName(); })},
      {"BoosterSelectedName", FromSelectedItem([](const QuorleStoreAssistant::ItemInfo& i) { return i.name; })},
      {"BoosterSelectedPackDescription",
       FromSelectedItem([](const QuorleStoreAssistant::ItemInfo& i) { return i.description; })},
      {"LivesCount", [] { return Number(LiveSystemAssistant::lives()); }},
      {"ColorCollections", FromSession(&ColorCollections)},
      {"NextLiveTimer", [] { return LiveSystemAssistant::TimerText(); }},
  };
  initialized = true;
}

void DinaLabel::Awake() {
  // The table is shared, so only the first label to wake after a reset fills it.
  if (!initialized) Initialize();
  label = GetComponent<Text>();
}

void DinaLabel::Update() {
  if (updateDelay <= 0) return;
  float now = static_cast<float>(Time::unscaledTime);
  if (now < lastTime + updateDelay) return;
  // The next delay counts from this refresh, not from when it was due, so a long frame causes one
  // late refresh and no burst of them.
  lastTime = now;
  UpdateLabel();
}

void DinaLabel::UpdateLabel() {
  Text* target = label.Get();
  if (!target) return;
  args_.resize(keys.size());
  for (size_t i = 0; i < keys.size(); i++) {
    auto word = words.find(keys[i]);
    // An unknown key gives an empty text but keeps its place in args_, so the later placeholders
    // still match their keys and the format is not reported.
    if (word != words.end() && word->second)
      args_[i] = word->second();
    else
      args_[i].clear();
  }
  bool faulty = false;
  target->text = Format(text, args_, &faulty);
  if (faulty && !reported_) {
    reported_ = true;
    Log::Write("DinaLabel: the format \"" + text + "\" on " + gameObject()->name() + " does not fit its " +
               std::to_string(keys.size()) + " keys");
  }
}

std::string DinaLabel::Format(std::string_view format, const std::vector<std::string>& args, bool* faulty) {
  std::string out;
  bool bad = false;
  for (size_t i = 0; i < format.size(); i++) {
    char c = format[i];
    // Doubled braces are taken before single ones, so "{{0}}" comes out as "{0}" and is not read
    // as a placeholder.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      i++;
      continue;
    }
    if (c == '}') {
      bad = true;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    size_t close = format.find('}', i);
    // An opening brace that is never closed drops the rest of the format: "Moves {0" gives "Moves
    // ".
    if (close == std::string_view::npos) {
      bad = true;
      break;
    }
    std::string_view item = format.substr(i + 1, close - i - 1);
    // Moving to the closing brace before the checks below makes a rejected placeholder vanish
    // whole instead of leaving its inside as text.
    i = close;
    // Without a ':' or ',' find returns npos and substr takes everything. For "{0,-5:00}" the item
    // is "0,-5:00", the head "0,-5" and the index "0".
    std::string_view head = item.substr(0, item.find(':'));
    std::string_view index = head.substr(0, head.find(','));
    // The empty case needs its own test, since all_of is true for no characters and "{}" would
    // then read as argument 0.
    if (index.empty() || !std::all_of(index.begin(), index.end(), [](char d) { return d >= '0' && d <= '9'; })) {
      bad = true;
      continue;
    }
    // The copy supplies the terminating null that a string_view lacks. A number too large to hold
    // saturates, so the range check below still rejects it.
    size_t n = std::strtoul(std::string(index).c_str(), nullptr, 10);
    if (n >= args.size()) {
      bad = true;
      continue;
    }
    int alignment = 0;
    // The head is longer than the index only when a comma follows it, and the + 1 steps over that
    // comma. An alignment that is missing or not a number reads as 0, which pads nothing.
    if (head.size() > index.size()) alignment = std::atoi(std::string(head.substr(index.size() + 1)).c_str());
    out += Pad(args[n], alignment);
  }
  // The text is returned even when faulty, holding all that could be filled in, so the caller can
  // still show it.
  if (faulty) *faulty = bad;
  return out;
}
