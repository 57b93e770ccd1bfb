// The bolt: following its ends, re-jagging its inner points, and fading out.
#include "pieces/Lightning.h"

#include "board/ContentAssistant.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace {
constexpr std::string_view fadeOutClip = "LightningFadeOut";
constexpr float jag = 0.1f;  // inner points stray up to this share of the bolt's length
}  // namespace

Lightning* Lightning::CreateLightning(int bend, Transform* start, Transform* end, Color color) {
  if (!ContentAssistant::main || !start || !end) return nullptr;
  Lightning* bolt = ContentAssistant::main->GetItem<Lightning>("Lightning");
  if (!bolt) return nullptr;
  bolt->bend = bend < 0 ? 0 : bend;
  bolt->start = start->gameObject();
  bolt->end = end->gameObject();
  bolt->color = color;
  // A bolt told to fade before its first frame still has ends to keep.
  bolt->a = start->position();
  bolt->b = end->position();
  return bolt;
}

bool Lightning::Alive(const Ref<GameObject>& end) {
  GameObject* go = end.Get();
  return go && go->activeInHierarchy() && !go->IsDestroyed();
}

void Lightning::Start() {
  line = GetComponent<LineRenderer>();
  bendPoint.assign(static_cast<size_t>(bend), Vector3::zero());
  if (line) {
    line->startColor = color;
    line->endColor = color;
    line->SetPositionCount(bend + 2);
    line->sortingLayerName = sortingLayer;
    line->sortingOrder = sortingOrder;
  }
  // Under the board's folder, so a removed board takes its bolts along.
  if (GameObject* slots = GameObject::Find("Slots")) transform().SetParent(&slots->transform, true);
}

void Lightning::Update() {
  if (!destroing && (!Alive(start) || !Alive(end))) StartFadeOut();
  if (!destroing) {
    a = start->transform.position();
    b = end->transform.position();
  }
  distance = (a - b).magnitude();
  float now = static_cast<float>(Time::time);
  if (now > lastTime + 1 / frequency) {
    lastTime = now;
    for (Vector3& p : bendPoint) {
      // One draw a statement, so every compiler bends the bolt alike.
      float x = distance * (2 * Random::value() - 1) * jag;
      float y = distance * (2 * Random::value() - 1) * jag;
      p = Vector3(x, y, 0);
    }
  }
  if (!line) return;
  line->SetPosition(0, a);
  for (int i = 1; i <= bend; i++)
    line->SetPosition(i, Vector3::Lerp(a, b, static_cast<float>(i) / static_cast<float>(bend + 1)) +
                             bendPoint[static_cast<size_t>(i - 1)]);
  line->SetPosition(bend + 1, b);
}

Routine Lightning::FadeOut() {
  if (destroing) co_return;
  destroing = true;
  Animation* anim = GetComponent<Animation>();
  while (anim && anim->isPlaying()) co_await NextFrame{};
  if (anim) anim->Play(fadeOutClip);
  while (anim && anim->IsPlaying(fadeOutClip)) co_await NextFrame{};
  GameObject::Destroy(gameObject());
}
