// The start-up boosters' schedule.
#include "boosters/SUBooster.h"

#include <algorithm>

#include "boosters/BoardQuiet.h"
#include "boosters/BoosterItems.h"
#include "boosters/SUBoosterButton.h"
#include "engine/core/GameObject.h"
#include "session/SessionAssistant.h"

void SUBooster::Start() {
  std::vector<std::string>& bag = SUBoosterButton::bag;
  bag.erase(std::remove(bag.begin(), bag.end(), item_), bag.end());
  // Equipped while owned, but gone by now (spent or a damaged count): nothing is handed out for free.
  if (!BoosterItems::Spend(item_)) {
    GameObject::Destroy(gameObject());
    return;
  }
  StartRoutine(BoosterRountine());
}

Routine SUBooster::BoosterRountine() {
  total_ = count_ = units_;
  co_await WaitForQuietBoard(quietHold);
  co_await HandOut();
  count_--;
  while (true) {
    const float r = SessionAssistant::main ? SessionAssistant::main->GetResource() : 1.f;
    if (r * static_cast<float>(total_) >= static_cast<float>(count_)) {
      co_await NextFrame{};
      continue;
    }
    if (count_ <= 0) {
      GameObject::Destroy(gameObject());
      co_return;
    }
    co_await WaitForQuietBoard(quietHold);
    co_await HandOut();
    count_--;
  }
}
