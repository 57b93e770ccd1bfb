// The packed grid places only the shown children, in child order, as a centred block with a short last
// row centred on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "ui/PackedGrid.h"

// Each case builds a grid of three columns with cells 50 wide and 44 high, switches some children
// off and compares where the others land, measured from the grid's centre.
TEST(PackedGridTest, ShownChildrenStandTogetherInACentredBlock) {
  struct Case {
    std::vector<bool> shown;
    std::vector<Vector2> expected;  // of the shown children, in order
  };
  // Three in a row stand at -50, 0 and 50, two at -25 and 25. A second row moves both rows half a
  // cell from the centre, to 22 and -22.
  const Case cases[] = {
      {{false, true, false, false, true, false}, {{-25, 0}, {25, 0}}},
      {{true, true, true, false, false, false}, {{-50, 0}, {0, 0}, {50, 0}}},
      {{true, true, true, true, false, false}, {{-50, 22}, {0, 22}, {50, 22}, {0, -22}}},
      {{false, false, false, false, false, true}, {{0, 0}}},
  };
  for (const Case& c : cases) {
    GameObject* grid = GameObject::Create("Grid");
    RectTransform::Ensure(grid);
    auto* packed = grid->AddComponent<PackedGrid>(3, Vector2{50, 44});
    std::vector<RectTransform*> children;
    for (size_t i = 0; i < c.shown.size(); i++) {
      GameObject* child = GameObject::Create("Item" + std::to_string(i), &grid->transform);
      children.push_back(RectTransform::Ensure(child));
      child->SetActive(c.shown[i]);
    }
    // Called directly because no scene step runs here to do the placing.
    packed->LateUpdate();
    size_t k = 0;
    for (size_t i = 0; i < children.size(); i++) {
      if (!c.shown[i]) continue;
      SCOPED_TRACE("child " + std::to_string(i));
      // Stops before reading past the expected places if more children are shown than the case
      // lists.
      ASSERT_LT(k, c.expected.size());
      EXPECT_FLOAT_EQ(children[i]->anchoredPosition.x, c.expected[k].x);
      EXPECT_FLOAT_EQ(children[i]->anchoredPosition.y, c.expected[k].y);
      k++;
    }
    EXPECT_EQ(k, c.expected.size());
    Scene::Teardown();
  }
}
