// Reading the current level for its pictures and tip.
#include "ui/LevelPicture.h"

void LevelPicture::OnEnable() {
  Image* shown = image.Get();
  if (!shown) return;
  const LevelProfile* level = LevelProfile::main.get();
  shown->sprite = level && pick ? pick(*level) : "";
  // With no level, no picker or an empty choice the name is empty and only the image component is
  // disabled, so this hook still runs next time.
  shown->SetEnabled(!shown->sprite.empty());
}

void LevelTipDisplay::OnEnable() {
  const LevelProfile* level = LevelProfile::main.get();
  const bool has = level && !level->tip.empty();
  if (Text* t = text.Get()) t->text = has ? level->tip : "";
  SetVisible(has);
}
