// What Image and Text share: a tint and whether the element catches the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class Graphic : public Component {
 public:
  Color color = Color::white();
  // Catches pointers: hides what lies behind from clicks and makes IsPointerOverGameObject true.
  bool raycastTarget = true;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
  void Awake() override { RectTransform::Ensure(gameObject()); }

 protected:
  Graphic() = default;
  Graphic(const Graphic&) = default;
};
