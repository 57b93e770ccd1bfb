// Filling the shelf for the selected item.
#include "progress/StoreShelf.h"

#include "boosters/BoosterButton.h"
#include "boosters/SelectedBoosterIcon.h"
#include "engine/core/GameObject.h"
#include "ui/DinaLabel.h"

// The selection is a static that Fill reads back, so it has to be set first.
void StoreShelf::Select(const std::string& item) {
  BoosterButton::boosterSelectedId = item;
  Fill();
}

// A selection still on sale is kept. With an empty order it stays unchanged, and if it has no
// packs Fill hides the slots.
void StoreShelf::OnEnable() {
  if (!packs.count(BoosterButton::boosterSelectedId) && !order.empty()) BoosterButton::boosterSelectedId = order.front();
  Fill();
}

void StoreShelf::Fill() {
  auto found = packs.find(BoosterButton::boosterSelectedId);
  const std::vector<Pack> none;
  // Both choices are const lvalues, so this binds to the stored packs without copying them.
  const std::vector<Pack>& shown = found != packs.end() ? found->second : none;
  for (size_t i = 0; i < slots.size(); ++i) {
    QuorleStorePurchaser* purchaser = slots[i].purchaser.Get();
    if (!purchaser) continue;
    // With two packs and three slots the third slot is hidden; packs beyond the last slot are not
    // shown.
    const bool used = i < shown.size();
    if (used) {
      purchaser->goodId = BoosterButton::boosterSelectedId;
      purchaser->goodCount = shown[i].count;
      purchaser->seedsCount = shown[i].price;
      if (Text* quantity = slots[i].quantity.Get()) quantity->text = "x" + std::to_string(shown[i].count);
    }
    GameObject* go = purchaser->gameObject();
    // A slot already shown is refreshed by hand: showing it again would not run its enable step.
    if (used && go->activeSelf()) purchaser->OnEnable();
    // Comes after the fields are filled, because a pack being shown runs its OnEnable, which reads
    // seedsCount.
    go->SetActive(used);
  }
  for (const Ref<DinaLabel>& label : labels)
    if (DinaLabel* l = label.Get()) l->UpdateLabel();
  if (SelectedBoosterIcon* picture = icon.Get()) picture->Refresh();
  // Each tab is recoloured, so the one selected before loses its tint.
  for (const Tab& tab : tabs)
    if (Image* background = tab.background.Get())
      background->color = tab.item == BoosterButton::boosterSelectedId ? selectedTabTint : tabTint;
}
