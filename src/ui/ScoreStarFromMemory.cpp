// Counting and showing a level's stored stars.
#include "ui/ScoreStarFromMemory.h"

#include "board/Level.h"
#include "progress/ProfileAssistant.h"
#include "ui/StarType.h"

// An unregistered number or a null entry gives 0 before any score is read. A missing profile only
// counts as score 0, which still earns any star whose threshold is 0 or less.
int ScoreStarFromMemory::HowManyStars(int level) {
  auto found = Level::all.find(level);
  if (found == Level::all.end() || !found->second) return 0;
  const ProfileAssistant* profiles = ProfileAssistant::main;
  const UserProfile* profile = profiles ? profiles->local_profile.get() : nullptr;
  return StarsReached(*found->second, profile ? profile->GetScore(level) : 0);
}

void ScoreStarFromMemory::Awake() {
  if (!image) image = GetComponent<Image>();
  if (!srenderer) srenderer = GetComponent<SpriteRenderer>();
}

void ScoreStarFromMemory::Resresh() {
  // Being a named string, it lets the choice below bind by reference without a copy. No stars, or
  // an unset name, hides the image.
  const std::string none;
  int stars = HowManyStars();
  const std::string& sprite = stars == 3 ? threeStar : stars == 2 ? twoStar : stars == 1 ? oneStar : none;
  if (Image* icon = image.Get()) {
    icon->SetEnabled(!sprite.empty());
    icon->sprite = sprite;
  }
  if (SpriteRenderer* renderer = srenderer.Get()) renderer->sprite = sprite;
}
