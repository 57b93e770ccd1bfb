// Making a score bubble and letting it go when its clip ends.
#include "ui/ScoreBubble.h"

#include <string>

#include "board/ContentAssistant.h"
#include "board/Slot.h"
#include "engine/core/GameObject.h"

namespace {
const std::string templateName = "ScoreBubble";
}  // namespace

ScoreBubble* ScoreBubble::Create(int score, const Transform* trans) {
  ContentAssistant* content = ContentAssistant::main;
  if (!trans || !content || !content->HasItem(templateName)) return nullptr;
  GameObject* go = content->GetItem(templateName, trans->position());
  ScoreBubble* bubble = go ? go->GetComponent<ScoreBubble>() : nullptr;
  // Start writes the label from score and colorID, so both must be set before it runs; the
  // overload with an id sets the colour as soon as this returns.
  if (bubble) bubble->score = score;
  return bubble;
}

void ScoreBubble::Bubbling(int score, const Transform* trans) { Create(score, trans); }

void ScoreBubble::Bubbling(int score, const Transform* trans, int id) {
  // Create returns null when the source transform, the content or the template is lacking, and
  // then no bubble appears.
  if (ScoreBubble* bubble = Create(score, trans)) bubble->colorID = id;
}

void ScoreBubble::Awake() {
  text = gameObject()->GetComponentInChildren<TextMesh>(true);
  animationc = GetComponent<Animation>();
}

void ScoreBubble::Start() {
  if (TextMesh* label = text.Get()) {
    label->text = std::to_string(score);
    // The default id of -1 fails the range test and gives white, so a bubble made without a colour
    // never indexes the table.
    label->color = colorID >= 0 && colorID < static_cast<int>(colors.size()) ? colors[static_cast<size_t>(colorID)]
                                                                                : Color::white();
  }
  // Under the board, so it goes with it when the board is removed.
  if (GameObject* folder = Slot::folder.Get()) transform().SetParent(&folder->transform, true);
  if (Animation* player = animationc.Get()) player->Play();
}

void ScoreBubble::Update() {
  Animation* player = animationc.Get();
  // A bubble with no player is removed too, since no clip would ever end for it. Start must have
  // begun the clip before this first runs, or the bubble would vanish at once.
  if (!player || !player->isPlaying()) GameObject::Destroy(gameObject());
}
