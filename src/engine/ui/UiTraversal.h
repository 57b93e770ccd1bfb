// Walks every active UI element in draw order (root canvases by sortingOrder; in each tree a
// parent before its children, siblings in order) with its layout and canvas-group state, so
// drawing and hit tests see one and the same picture.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

struct UiNode {
  GameObject* object;
  Rect rect;  // local canvas units, pivot at the origin
  Affine2 toScreen;
  CanvasGroup::State group;
  const Canvas* canvas;  // the root canvas of the tree
};

class UiTraversal {
 public:
  // Calls visit(const UiNode&) for each element; allocates nothing.
  template <class Visit>
  static void Walk(Visit&& visit) {
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
      GameObject* root = canvas->gameObject();
      UiNode node{root, canvas->rect(), canvas->canvasToScreen(),
                  CanvasGroup::Apply(CanvasGroup::State{}, root->GetComponent<CanvasGroup>()), canvas};
      visit(node);
      Children(node, visit);
    }
  }

 private:
  template <class Visit>
  static void Children(const UiNode& parent, Visit& visit) {
    const Transform& t = parent.object->transform;
    for (int i = 0, n = t.childCount(); i < n; ++i) {
      GameObject* child = t.GetChild(i)->gameObject();
      if (!child->activeSelf() || child->IsDestroyed()) continue;
      UiNode node{child, {}, {}, CanvasGroup::Apply(parent.group, child->GetComponent<CanvasGroup>()), parent.canvas};
      RectTransform::Layout(child, parent.rect, parent.toScreen, node.rect, node.toScreen);
      visit(node);
      Children(node, visit);
    }
  }
};
