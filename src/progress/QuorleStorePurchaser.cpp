// Binding the pack's button, and what the pack shows after every inventory change.
#include "progress/QuorleStorePurchaser.h"

#include "engine/core/GameObject.h"
#include "progress/ItemCounter.h"
#include "progress/QuorleStoreAssistant.h"
#include "ui/ItemMask.h"
#include "ui/UIAssistant.h"

void QuorleStorePurchaser::Purchase() { QuorleStoreAssistant::Purchase(seedsCount, goodId, goodCount); }

void QuorleStorePurchaser::Start() {
  if (Button* button = purchaseButton.Get()) button->onClick.AddListener([self = Ref<QuorleStorePurchaser>(this)] {
      if (QuorleStorePurchaser* p = self.Get()) p->Purchase();
    });
  // Once per pack; one destroyed later is skipped by the notification's weak handle.
  ItemCounter::refresh.Subscribe(this, &QuorleStorePurchaser::OnEnable);
}

// The per-refresh "seeds" log line is left out: every inventory change would write one per pack.
void QuorleStorePurchaser::OnEnable() {
  if (Text* text = price.Get()) text->text = std::to_string(seedsCount);
  if (Button* button = purchaseButton.Get()) {
    const bool onStore = UIAssistant::main && UIAssistant::main->GetCurrentPage() == "Store";
    button->gameObject()->SetActive(ItemMask::Count("seed") >= seedsCount || !onStore);
  }
}
