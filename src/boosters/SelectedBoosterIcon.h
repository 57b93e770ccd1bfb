// The picture of the booster last selected, found by its shop name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class SelectedBoosterIcon : public Component {
 public:
  Ref<Image> image;                // the image on the same object, taken on creation
  std::vector<std::string> icons;  // sprites; the i-th belongs to the i-th name
  std::vector<std::string> names;  // shop names of the items

  void Refresh();

  void Awake() override;
  void OnEnable() override { Refresh(); }
};
