// A UI label: text in a named system font, sized in canvas units, aligned in its rectangle.
#pragma once

#include <string>
#include <utility>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

class Text : public Graphic {
 public:
  std::string text;
  std::string font = "DejaVuSans";  // "Comfortaa" for titles and numbers
  float fontSize = 24;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;

  Text() = default;
  explicit Text(std::string value) : text(std::move(value)) {}
};
