// Writing an item's count into its text.
#include "ui/ItemCountLabel.h"

#include "progress/ItemCounter.h"
#include "ui/DinaLabel.h"
#include "ui/ItemMask.h"

void ItemCountLabel::Awake() {
  if (!label) label = GetComponent<Text>();
}

// Once per label; one destroyed later is skipped by the notification's weak handle.
void ItemCountLabel::Start() { ItemCounter::refresh.Subscribe(this, &ItemCountLabel::Refresh); }

void ItemCountLabel::Refresh() {
  if (Text* text = label.Get()) text->text = DinaLabel::Format(format, {std::to_string(ItemMask::Count(itemID))});
}
