// Swapping two neighbouring chips: the arc there, keeping the swap when it matches (or is forced), the
// bounce back when it does not, and the hand-off of two special pieces that combine; also the instant swap.
#include <cmath>
#include <utility>

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/LevelProfile.h"
#include "board/Slot.h"
#include "board/SlotForChip.h"
#include "engine/core/Time.h"
#include "pieces/BombMixEffect.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"

namespace {
constexpr float arcHeight = 0.2f;  // scene units the chips swing off the straight path at mid-swap
constexpr float combinationDelay = 0.3f;  // seconds before a combination's move counts

// Slow in, slow out.
float Eased(float t) { return t < 0.5f ? 2 * t * t : t * (4 - 2 * t) - 1; }
float Arc(float p) { return std::sin(3.14f * p) * arcHeight; }

bool OnBlockedSlot(const Chip& chip) {
  const SlotForChip* holder = chip.parentSlot.Get();
  return holder && holder->slot && holder->slot->GetBlock();
}

// A chip the swap may take: in a holder on a slot without a block, and not on its way out.
bool Swappable(const Chip* chip) {
  const SlotForChip* holder = chip ? chip->parentSlot.Get() : nullptr;
  return holder && holder->slot && !chip->destroying && !OnBlockedSlot(*chip);
}

bool LimitLeft(const SessionAssistant& session) {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return true;
  if (level->limitation == Limitation::Time) return session.timeLeft > 0;
  return session.movesCount >= 1;
}

int SolutionsAt(const SlotForChip& holder) {
  int count = 0;
  if (auto line = holder.MatchAnaliz()) count += line->count;
  if (auto square = holder.MatchSquareAnaliz()) count += square->count;
  return count;
}

// The swap's hold on the board: `swaping` and one count of the session's `animate`. Each is given back once,
// however the routine ends: finished, a chip removed under it, or stopped along with its owner. A count
// taken before the session was Reset is not taken off the fresh count.
class SwapClaim {
 public:
  SwapClaim(AnimationAssistant& animation, SessionAssistant& session)
      : animation_(&animation), session_(&session), epoch_(session.gravityEpoch()) {
    session.animate++;
    animation.swaping = true;
  }
  ~SwapClaim() {
    EndAnimate();
    EndSwaping();
  }
  SwapClaim(const SwapClaim&) = delete;
  SwapClaim& operator=(const SwapClaim&) = delete;

  // The session the swap started in, or null once it is gone or was Reset.
  SessionAssistant* session() const {
    SessionAssistant* s = session_.Get();
    return s && s->gravityEpoch() == epoch_ ? s : nullptr;
  }
  void EndSwaping() {
    if (!std::exchange(swaping_, false)) return;
    if (AnimationAssistant* a = animation_.Get()) a->swaping = false;
  }
  void EndAnimate() {
    if (!std::exchange(animate_, false)) return;
    if (SessionAssistant* s = session()) s->animate--;
  }

 private:
  Ref<AnimationAssistant> animation_;
  Ref<SessionAssistant> session_;
  int epoch_;
  bool swaping_ = true;
  bool animate_ = true;
};
}  // namespace

void AnimationAssistant::Start() { BombMixEffect::Initialize(); }

void AnimationAssistant::SwapTwoItem(Chip* a, Chip* b, bool force) {
  if (!SessionAssistant::main || !SessionAssistant::main->isPlaying) return;
  StartRoutine(SwapTwoItemRoutine(a, b, force));
}

bool AnimationAssistant::CanSwap() const {
  const SessionAssistant* session = SessionAssistant::main;
  return iteraction && !swaping && session && session->CanIAnimate() && LimitLeft(*session);
}

Routine AnimationAssistant::SwapTwoItemRoutine(Ref<Chip> chipA, Ref<Chip> chipB, bool force) {
  SessionAssistant* session = SessionAssistant::main;
  Chip* a = chipA.Get();
  Chip* b = chipB.Get();
  if (!CanSwap() || a == b || !Swappable(a) || !Swappable(b)) co_return;

  const bool combination = BombMixEffect::ContainsPair(a->chipType, b->chipType);
  int movesToSpend = 0;
  SwapClaim claim(*this, *session);
  const Ref<SlotForChip> holderA = a->parentSlot, holderB = b->parentSlot;
  const Vector3 posA = holderA->transform().position(), posB = holderB->transform().position();
  // Side by side the chips arc over and under each other; one above the other, to either side.
  const Vector3 n = holderA->slot->x != holderB->slot->x ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
  // A chip or holder gone while the chips travel ends the swap where it stands; the claim gives the board back.
  auto gone = [&] {
    return !chipA || !chipB || chipA->destroying || chipB->destroying || !holderA || !holderB || !claim.session();
  };

  float elapsed = 0;
  while (elapsed < swapDuration) {
    float p = Eased(elapsed / swapDuration);
    chipA->transform().SetPosition(Vector3::Lerp(posA, posB, p) + n * Arc(p));
    if (!combination) chipB->transform().SetPosition(Vector3::Lerp(posB, posA, p) - n * Arc(p));
    elapsed += Time::deltaTime;
    co_await NextFrame{};
    if (gone()) co_return;
  }
  chipA->transform().SetPosition(posB);
  if (!combination) chipB->transform().SetPosition(posA);
  chipA->movementID = session->GetMovementID();
  chipB->movementID = session->GetMovementID();

  if (combination) {
    claim.EndSwaping();
    const BombPair pair{chipA->chipType, chipB->chipType};
    chipA->HideChip(true);
    chipB->HideChip(true);
    BombMixEffect::Mix(pair, holderB.Get());
    co_await WaitForSeconds{combinationDelay};
    if (SessionAssistant* s = claim.session()) s->movesCount--;
    claim.EndAnimate();
    co_return;
  }

  holderB->SetChip(chipA.Get());
  holderA->SetChip(chipB.Get());
  movesToSpend = 1;
  const int found = SolutionsAt(*holderA.Get()) + SolutionsAt(*holderB.Get());

  if (found > 0 || force) {
    AudioAssistant::Shot("SwapSuccess");
    session->swapEvent++;
  } else {
    AudioAssistant::Shot("SwapFailed");
    while (elapsed > 0) {
      float p = Eased(elapsed / swapDuration);
      chipA->transform().SetPosition(Vector3::Lerp(posA, posB, p) - n * Arc(p));
      chipB->transform().SetPosition(Vector3::Lerp(posB, posA, p) + n * Arc(p));
      elapsed -= Time::deltaTime;
      co_await NextFrame{};
      if (gone()) co_return;
    }
    chipA->transform().SetPosition(posA);
    chipB->transform().SetPosition(posB);
    chipA->movementID = session->GetMovementID();
    chipB->movementID = session->GetMovementID();
    holderB->SetChip(chipB.Get());
    holderA->SetChip(chipA.Get());
    movesToSpend = 0;
  }

  session->firstChipGeneration = false;
  session->movesCount -= movesToSpend;
  session->EventCounter();
  claim.EndAnimate();
  claim.EndSwaping();
}

void AnimationAssistant::SwapTwoItemNow(Chip* a, Chip* b) {
  if (!a || !b || a == b) return;
  SlotForChip* holderA = a->parentSlot.Get();
  SlotForChip* holderB = b->parentSlot.Get();
  // Each takes the other's holder, so a chip without one has nothing to trade.
  if (!holderA || !holderB || OnBlockedSlot(*a) || OnBlockedSlot(*b)) return;
  if (SessionAssistant* session = SessionAssistant::main) {
    a->movementID = session->GetMovementID();
    b->movementID = session->GetMovementID();
  }
  holderB->SetChip(a);
  holderA->SetChip(b);
}
