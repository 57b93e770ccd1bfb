// Panels: hiding through a clip, showing again mid-hide, clips cut off by destruction or
// deactivation, clones of an animating panel, and panels without clips.
#include <gtest/gtest.h>

#include <functional>

#include "PagesFixture.h"
#include "engine/animation/Animation.h"

TEST_F(PagesTest, HidingKeepsThePanelUpAndCountedUntilItsClipEnds) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "immediate" : "animated");
    Rebuild();
    Start();
    ui->SetPanelVisible("NewVersion", true);
    Settle();
    ui->SetPanelVisible("NewVersion", false, immediate);
    EXPECT_EQ(CPanel::uiAnimation, 1);
    int frames = 0;
    while (Visible("NewVersion") && frames < 10 * clipFrames) {
      EXPECT_EQ(CPanel::uiAnimation, 1);
      Frame();
      ++frames;
    }
    EXPECT_FALSE(Visible("NewVersion"));
    EXPECT_EQ(CPanel::uiAnimation, 0);
    EXPECT_EQ(frames, immediate ? 1 : static_cast<int>(panelHideSeconds / frameTime));
  }
}

TEST_F(PagesTest, APanelShownAgainWhileItHidesEndsUpShown) {
  Start();
  ui->SetPanelVisible("NewVersion", true);
  Settle();
  ui->SetPanelVisible("NewVersion", false);
  Frames(3);
  ui->SetPanelVisible("NewVersion", true);
  EXPECT_EQ(CPanel::uiAnimation, 1);
  Settle();
  EXPECT_TRUE(Visible("NewVersion"));
  EXPECT_FLOAT_EQ(Panel("NewVersion")->transform().localScale.x, 1.f);

  // And the other way round: hidden while it was still coming in.
  ui->SetPanelVisible("NewVersion", false);
  Settle();
  ui->SetPanelVisible("NewVersion", true);
  Frames(3);
  ui->SetPanelVisible("NewVersion", false);
  Settle();
  EXPECT_FALSE(Visible("NewVersion"));
}

// However a running clip is cut off, the panel stops counting, and page switches work again.
TEST_F(PagesTest, ACutOffClipNeverLeavesTheCountRaised) {
  struct Case {
    const char* name;
    std::function<void(CPanel*)> cut;
    bool destroys;
    bool upAfterShowCut;  // the panel's own active flag once a show clip was cut off
  };
  const Case cases[] = {
      {"panel destroyed", [](CPanel* p) { GameObject::Destroy(p->gameObject()); }, true, false},
      {"panel deactivated", [](CPanel* p) { p->gameObject()->SetActive(false); }, false, false},
      {"parent deactivated", [](CPanel* p) { p->transform().parent()->gameObject()->SetActive(false); }, false, true},
      {"panel component disabled", [](CPanel* p) { p->SetEnabled(false); }, false, true},
      {"panel component destroyed", [](CPanel* p) { GameObject::Destroy(p); }, false, true},
      {"clip player destroyed", [](CPanel* p) { GameObject::Destroy(p->GetComponent<Animation>()); }, false, true},
  };
  for (const Case& c : cases)
    for (bool hiding : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (hiding ? " while hiding" : " while showing"));
      Rebuild();
      Start();
      CPanel* panel = Panel("NewVersion");
      GameObject* go = panel->gameObject();
      ui->SetPanelVisible("NewVersion", true);
      if (hiding) {
        Settle();
        ui->SetPanelVisible("NewVersion", false);
      }
      Frames(3);
      ASSERT_EQ(CPanel::uiAnimation, 1);
      c.cut(panel);
      Frames(2);  // destruction lands at the end of the frame, the panel's next step sees it
      EXPECT_EQ(CPanel::uiAnimation, 0);
      if (!c.destroys) {
        EXPECT_EQ(go->activeSelf(), !hiding && c.upAfterShowCut);
      }
      ui->ShowPage("Field");
      EXPECT_EQ(ui->GetCurrentPage(), "Field");
      Settle();
    }
}

TEST_F(PagesTest, ACloneOfAnAnimatingPanelStartsIdle) {
  Start();
  ui->SetPanelVisible("NewVersion", true);
  Frames(3);
  GameObject* clone = GameObject::Instantiate(Panel("NewVersion")->gameObject(), &ui->transform());
  EXPECT_EQ(CPanel::uiAnimation, 1);
  EXPECT_TRUE(clone->GetComponent<CPanel>()->currentClip.empty());
  Settle();
  clone->GetComponent<CPanel>()->SetVisible(false);
  Settle();
  EXPECT_FALSE(clone->activeSelf());
  GameObject::Destroy(clone);
  Frame();
  EXPECT_EQ(CPanel::uiAnimation, 0);
}

// Panels built here rather than by the content: one without clip names, one naming clips its
// player does not have.
TEST_F(PagesTest, PanelsWithoutClipsToggleAtOnceAndAreNeverCounted) {
  GameObject* plain = GameObject::Create("Plain", &ui->transform());
  plain->AddComponent<CPanel>();
  GameObject* misnamed = GameObject::Create("Misnamed", &ui->transform());
  misnamed->AddComponent<Animation>();
  CPanel* misnamedPanel = misnamed->AddComponent<CPanel>();
  misnamedPanel->show = "NoSuchClip";
  misnamedPanel->hide = "NoSuchClip";
  Start();
  for (const char* name : {"Plain", "Misnamed"}) {
    SCOPED_TRACE(name);
    for (bool visible : {false, true, false}) {
      ui->SetPanelVisible(name, visible);
      EXPECT_EQ(GameObject::FindAny(name)->activeSelf(), visible);
      EXPECT_EQ(CPanel::uiAnimation, 0);
    }
  }
}
