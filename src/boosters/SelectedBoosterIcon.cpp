// Matching the selected booster's shop name to a picture.
#include "boosters/SelectedBoosterIcon.h"

#include "engine/core/Log.h"
#include "ui/DinaLabel.h"

void SelectedBoosterIcon::Awake() {
  if (!image) image = GetComponent<Image>();
}

void SelectedBoosterIcon::Refresh() {
  DinaLabel::Initialize();
  auto word = DinaLabel::words.find("BoosterSelectedName");
  const std::string name = word != DinaLabel::words.end() ? word->second() : std::string();
  Log::Write("Refresh " + name);
  Image* picture = image.Get();
  if (!picture) return;
  // With no match the picture stays as it was.
  for (size_t i = 0; i < names.size() && i < icons.size(); ++i) {
    if (names[i] != name) continue;
    picture->sprite = icons[i];
    return;
  }
}
