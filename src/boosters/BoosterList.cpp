// Which tool buttons a level shows.
#include "boosters/BoosterList.h"

#include "boosters/BoosterButton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Pairs gathered from the direct children's buttons decide which children Refresh shows, so a
// button added after Initialize stays hidden until Initialize runs again.
void BoosterList::Initialize() {
  limitationPairs.clear();
  for (int i = 0; i < transform().childCount(); ++i) {
    Transform* child = transform().GetChild(i);
    if (BoosterButton* button = child->gameObject()->GetComponent<BoosterButton>())
      for (Limitation limit : button->limitationMask) limitationPairs.emplace_back(limit, child->gameObject());
  }
}

void BoosterList::Refresh() {
  const LevelProfile* level = LevelProfile::main.get();
  if (!level) return;
  // Hiding comes first and the pairs only show, so a child with several limits needs just one
  // match.
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject()->SetActive(false);
  for (const auto& [limit, child] : limitationPairs)
    if (limit == level->limitation && child) child->SetActive(true);
}
