// The catalogue and the purchase.
#include "progress/QuorleStoreAssistant.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "progress/ItemCounter.h"
#include "progress/ProfileAssistant.h"
#include "progress/UserProfile.h"
#include "session/SessionAssistant.h"
#include "ui/AudioAssistant.h"
#include "ui/UIAssistant.h"

namespace {
// Sells inventory items for seeds. Purchase runs its checks before it touches the loaded profile,
// so a refusal leaves both counts as they were. The price and count come from the caller; the
// catalogue only supplies the entries that GetItemByID searches.
const bool resetHooked = Scene::AddResetHook([] { QuorleStoreAssistant::main = nullptr; });

// Returns nothing, so Purchase pairs it with `false` through the comma operator to log and leave
// in one statement.
void Refuse(int seedsCount, const std::string& goodId, int goodCount, const std::string& why) {
  Log::Write("Store: purchase of " + std::to_string(goodCount) + " \"" + goodId + "\" for " +
             std::to_string(seedsCount) + " seeds refused: " + why + "; nothing changed");
}
}  // namespace

std::vector<QuorleStoreAssistant::ItemInfo> QuorleStoreAssistant::DefaultItems() {
  const std::string moves = std::to_string(SessionAssistant::extraMoves);
  const std::string seconds = std::to_string(SessionAssistant::extraSeconds);
  return {
      {"Spoon", std::string(ItemId::spoon), "Scoops out the chip in one cell and one layer of what covers it."},
      {"Magic finger", std::string(ItemId::finger), "Turns a chip of your choice into a special piece."},
      {"Hand", std::string(ItemId::hand), "Swaps two neighbouring chips without a match and without using a move."},
      {"Shaker", std::string(ItemId::shaker), "Shuffles the whole board when you are stuck."},
      {"Bombs", std::string(ItemId::bombs), "Starts a level with a bomb and a cross bomb, four times over."},
      {"Rainbow hearts", std::string(ItemId::rainbow), "Hands you four rainbow hearts over a level."},
      {"Ladybirds", std::string(ItemId::ladybird), "Ten ladybirds fly in over a level and clear chips."},
      {"Extra moves", std::string(ItemId::move), moves + " more moves when a level runs out of them."},
      {"Extra time", std::string(ItemId::time), seconds + " more seconds when a level runs out of time."},
  };
}

// The pointer leads into `items`, so it holds only while that list is unchanged. Null for an
// unknown id; the first entry wins if an id repeats.
const QuorleStoreAssistant::ItemInfo* QuorleStoreAssistant::GetItemByID(std::string_view id) const {
  for (const ItemInfo& item : items)
    if (item.id == id) return &item;
  return nullptr;
}

bool QuorleStoreAssistant::Purchase(int seedsCount, const std::string& goodId, int goodCount) {
  if (seedsCount < 0) return Refuse(seedsCount, goodId, goodCount, "the price is negative"), false;
  if (goodCount < 0) return Refuse(seedsCount, goodId, goodCount, "the count is negative"), false;
  if (goodId.empty() || goodId.find_first_of(";:") != std::string::npos)
    return Refuse(seedsCount, goodId, goodCount, "the item id cannot be stored"), false;
  ProfileAssistant* profiles = ProfileAssistant::main;
  UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  if (!profile) return Refuse(seedsCount, goodId, goodCount, "no profile is loaded"), false;

  const int seeds = profile->Item(ItemId::seed);
  // A price equal to the balance passes and leaves 0 seeds. Falling short opens the store page and
  // is not logged as a refusal.
  if (seeds < seedsCount) {
    if (UIAssistant::main) UIAssistant::main->ShowPage("Store");
    return false;
  }
  // Seeds bought with seeds count from what is left after paying.
  const int64_t held = goodId == ItemId::seed ? int64_t{seeds} - seedsCount : profile->Item(goodId);
  // Summed in 64 bits so the limit check sees the true value: 2147483647 held plus 1 gives
  // 2147483648 and is refused, not wrapped.
  const int64_t total = held + goodCount;
  if (total > std::numeric_limits<int32_t>::max())
    return Refuse(seedsCount, goodId, goodCount, "the count would pass " + std::to_string(INT32_MAX)), false;

  // Seeds must be written first. When the item is itself the seed, the second write has to win:
  // 100 seeds, price 30, count 50 stores 70, then 120. The other order would end at 70.
  profile->Item(ItemId::seed, seeds - seedsCount);
  profile->Item(goodId, static_cast<int>(total));
  // The device write waits a frame, while the refresh below already reads the new counts from
  // memory.
  profiles->SaveUserInventory();
  ItemCounter::RefreshAll();
  AudioAssistant::Shot("Buy");
  return true;
}

void QuorleStoreAssistant::Awake() { main = this; }

// The check keeps an older instance from clearing `main` after a newer one has taken it.
void QuorleStoreAssistant::OnDestroy() {
  if (main == this) main = nullptr;
}
