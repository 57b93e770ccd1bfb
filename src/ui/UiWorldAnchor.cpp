// Keeping the world stand-in of an interface element under it.
#include "ui/UiWorldAnchor.h"

#include "engine/ui/RectTransform.h"

void UiWorldAnchor::OnEnable() {
  // Made on the first enable and reused afterwards; disabling only deactivates it.
  if (!anchor) anchor = GameObject::Create(anchorName);
  anchor->SetActive(true);
  Follow();
}

void UiWorldAnchor::OnDisable() {
  if (GameObject* go = anchor.Get()) go->SetActive(false);
}

void UiWorldAnchor::OnDestroy() {
  if (GameObject* go = anchor.Get()) GameObject::Destroy(go);
}

void UiWorldAnchor::Follow() {
  GameObject* go = anchor.Get();
  const RectTransform* rect = GetComponent<RectTransform>();
  Camera* camera = camera_.Get();
  // The lookup is repeated only when the cached camera is gone or inactive.
  if (!camera || !camera->isActiveAndEnabled()) camera_ = camera = Camera::main();
  if (!go || !rect || !camera) return;
  Vector3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre: (100, 200) and (300,
  // 260) give (200, 230).
  Vector3 centre = (corners[0] + corners[2]) / 2;
  Vector3 world = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
  go->transform.SetPosition({world.x, world.y, 0});
}
