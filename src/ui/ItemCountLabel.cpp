// Writing an item's count into its text.
#include "ui/ItemCountLabel.h"

#include "ui/DinaLabel.h"
#include "ui/ItemMask.h"

void ItemCountLabel::Awake() {
  if (!label) label = GetComponent<Text>();
}

void ItemCountLabel::Refresh() {
  if (Text* text = label.Get()) text->text = DinaLabel::Format(format, {std::to_string(ItemMask::Count(itemID))});
}
