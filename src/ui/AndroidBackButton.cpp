// Answering the back key once a press, from the topmost page.
#include "ui/AndroidBackButton.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "ui/CPanel.h"

namespace {
struct BackKeyState {
  std::vector<AndroidBackButton*> shown;  // enabled on active objects, in the order they were enabled
  bool pending = false;                   // a press waits for the panels to stop moving
  uint64_t handledFrame = UINT64_MAX;     // the frame whose press was answered or queued
};
BackKeyState& St() {
  static BackKeyState s;
  return s;
}
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { St() = {}; });

// Draw order of an interface object: its root canvas's order, then the sibling indices from the root
// down. Later siblings draw over earlier ones, so the larger key is in front.
std::vector<int> DrawKey(const GameObject* go) {
  std::vector<int> path;
  const Transform* t = &go->transform;
  const Transform* root = t;
  for (; t; t = t->parent()) {
    path.push_back(t->GetSiblingIndex());
    root = t;
  }
  std::reverse(path.begin(), path.end());
  const Canvas* canvas = root->gameObject()->GetComponent<Canvas>();
  path.insert(path.begin(), canvas ? canvas->sortingOrder : 0);
  return path;
}
}  // namespace

void AndroidBackButton::Awake() { button = GetComponent<Button>(); }

void AndroidBackButton::OnEnable() { St().shown.push_back(this); }

void AndroidBackButton::OnDisable() { std::erase(St().shown, this); }

AndroidBackButton* AndroidBackButton::Topmost() {
  AndroidBackButton* best = nullptr;
  std::vector<int> bestKey;
  for (AndroidBackButton* b : St().shown) {
    Button* button = b->button.Get();
    if (!button || !button->enabled() || !button->IsInteractable() || !b->gameObject()->activeInHierarchy()) continue;
    std::vector<int> key = DrawKey(b->gameObject());
    if (!best || key > bestKey) {
      best = b;
      bestKey = std::move(key);
    }
  }
  return best;
}

void AndroidBackButton::Update() {
  // Every instance runs this; the first one each frame speaks for all of them.
  BackKeyState& s = St();
  const uint64_t frame = Time::frameCount;
  if (s.handledFrame == frame) return;
  s.handledFrame = frame;
  if (Input::GetKeyDown(KeyCode::Escape)) s.pending = true;
  if (!s.pending || CPanel::uiAnimation > 0) return;
  s.pending = false;
  if (AndroidBackButton* top = Topmost())
    if (Button* b = top->button.Get()) b->Click();
}
