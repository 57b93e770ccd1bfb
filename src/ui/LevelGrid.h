// The level list's grid: one LevelButton per registered level, laid out in as many columns and rows as
// the grid's rectangle holds and paged when there are more levels than that. It re-reads every button
// each time the level list is shown and lays itself out again when the screen changes size.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/LevelButton.h"

class LevelGrid : public Component {
 public:
  // Makes a new button under `parent`; the grid sets its level and name.
  std::function<LevelButton*(Transform* parent)> makeButton;
  Vector2 cellSize{150, 150};  // canvas units from one button's centre to the next
  float pagerHeight = 0;  // kept free at the bottom of the rectangle while there is more than one page
  std::vector<Ref<LevelButton>> buttons;  // one per registered level, in level order
  int page = 0;

  // Shown only while there is more than one page; each arrow only where there is a page to go to.
  Ref<GameObject> pager;
  Ref<GameObject> previousArrow;
  Ref<GameObject> nextArrow;
  Ref<Text> pageLabel;
  Ref<Text> starsLabel;  // the stars earned over all levels, of the stars there are

  // Matches the buttons to the registry, re-reads each one and turns to the page of the level in play
  // (or, without one, the player's highest unlocked level).
  void Refresh();
  void Layout();
  int Columns() const;
  int Rows() const;
  int PageCount() const;
  // Clamped to the pages there are.
  void ShowPage(int index);
  void NextPage() { ShowPage(page + 1); }
  void PreviousPage() { ShowPage(page - 1); }

  void Awake() override;
  void OnEnable() override { Refresh(); }
  // A swipe across the grid or the mouse wheel turns the page.
  void Update() override;

 private:
  Vector2 GridSize() const;
  bool Paged() const;
  void OnPageShown(const std::string& name);
  void SyncButtons();

  bool swiping_ = false;
  Vector2 pressAt_;
};
