// Showing the first swap: wait for a board at rest, pick the move, slide the hand over it until a swap.
#include "ui/FirstSwapGuide.h"

#include <vector>

#include "board/ContentAssistant.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "session/SessionAssistant.h"
#include "ui/EasingFunctions.h"

namespace {
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { FirstSwapGuide::main = nullptr; });

constexpr float restBeforeShowing = 0.6f;  // seconds of a board at rest before the hand comes
constexpr float slideSeconds = 0.9f;
constexpr float pauseSeconds = 0.5f;
// The hand's fingertip is at the top left of its picture: it is placed so the tip is on the chip.
const Vector3 fingertip{0.22f, -0.3f, 0};
}  // namespace

void FirstSwapGuide::OnDestroy() {
  if (main == this) main = nullptr;
}

void FirstSwapGuide::Start() { StartRoutine(Guide()); }

bool FirstSwapGuide::Due() {
  const SessionAssistant* session = SessionAssistant::main;
  const LevelProfile* level = LevelProfile::main.get();
  return session && level && level->level == 1 && KeyValueStore::GetInt("FirstPass") != 1 && session->isPlaying &&
         session->swapEvent == 0 && !session->reachedTheTarget;
}

void FirstSwapGuide::Hide() {
  if (GameObject* go = hand.Get()) GameObject::Destroy(go);
  hand = {};
}

Routine FirstSwapGuide::Guide() {
  while (true) {
    Hide();
    SessionAssistant* session = SessionAssistant::main;
    // 1. A level 1 in play, its board at rest.
    while (!Due()) co_await NextFrame{};
    co_await Utils::WaitFor([] { return Due() && SessionAssistant::main->CanIWait(); }, restBeforeShowing);
    if (!Due() || !(session = SessionAssistant::main)) continue;
    // 2. The first move the search finds, from one chip to its neighbour.
    std::vector<SessionAssistant::Move> moves = session->FindMoves();
    if (moves.empty()) continue;
    Slot* from = Slot::GetSlot(moves.front().fromX, moves.front().fromY);
    Slot* to = Slot::GetSlot(moves.front().toX, moves.front().toY);
    if (!from || !to || !ContentAssistant::main) continue;
    const Vector3 a = from->transform().position() + fingertip, b = to->transform().position() + fingertip;
    GameObject* go = ContentAssistant::main->GetItem("GuideHand", a);
    if (!go) co_return;  // no hand in this game's content
    hand = go;
    // 3. Slide over the move again and again until the player swaps (or the level ends or is left).
    const int board = session->eventCount;
    float t = 0;
    while (Due() && hand && session->eventCount == board) {
      t += Time::unscaledDeltaTime;
      const float cycle = slideSeconds + pauseSeconds;
      const float phase = t - cycle * static_cast<float>(static_cast<int>(t / cycle));
      const float p = EasingFunctions::easeInOutQuad(Mathf::Clamp01(phase / slideSeconds));
      if (GameObject* h = hand.Get()) h->transform.SetPosition(Vector3::Lerp(a, b, p));
      co_await NextFrame{};
    }
  }
}
