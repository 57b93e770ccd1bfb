// The points of a match floating up from the board in the chip's colour; it removes itself when its clip
// has played.
#pragma once

#include <array>
#include <cstdint>

#include "engine/animation/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

class Transform;

class ScoreBubble : public Component {
 public:
  // By chip colour id; brighter than the chips so the number reads over them.
  static constexpr std::array<Color, 6> colors = {{{1.0f, 0.3f, 0.3f, 1},
                                                   {0.3f, 1.0f, 0.3f, 1},
                                                   {0.3f, 0.8f, 1.0f, 1},
                                                   {1.0f, 1.0f, 0.3f, 1},
                                                   {1.0f, 0.3f, 1.0f, 1},
                                                   {1.0f, 0.6f, 0.3f, 1}}};

  Ref<TextMesh> text;
  Ref<Animation> animationc;
  int32_t colorID = -1;  // outside 0 to 5: white
  int32_t score = 0;

  // A new bubble from the "ScoreBubble" template at `trans`'s position; nothing without the template.
  static void Bubbling(int score, const Transform* trans);
  static void Bubbling(int score, const Transform* trans, int id);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static ScoreBubble* Create(int score, const Transform* trans);
};
