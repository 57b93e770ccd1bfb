// The game clock and the notifications, on a bare UIAssistant: the clock runs only while an
// enabled GamePauseObject exists, SetPause holds for one frame, the screen-resize notification,
// and subscribers that were destroyed or unsubscribed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "ui/GamePauseObject.h"
#include "ui/UIAssistant.h"

namespace {
constexpr float frame = 1.f / 60;

// Counts the pages it was told about, in a class-level counter that outlives the instance.
class PageListener : public Component {
 public:
  static inline int calls = 0;
  void OnPage(const std::string&) { ++calls; }
};

class GameClockTest : public testing::Test {
 protected:
  // The pages A and B only give ShowPage something to switch between; push_back copies the page,
  // so the same local serves for both.
  void SetUp() override {
    ui = GameObject::Create("UI")->AddComponent<UIAssistant>();
    UIAssistant::Page page;
    page.name = "A";
    ui->pages.push_back(page);
    page.name = "B";
    ui->pages.push_back(page);
  }
  void TearDown() override {
    Scene::Teardown();
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Scene::Step(frame);
  }
  // The marker counts as soon as it is added, without a frame. The parent is optional and serves
  // the case where a page above the marker is switched off.
  static GamePauseObject* Marker(GameObject* parent = nullptr) {
    return GameObject::Create("Marker", parent ? &parent->transform : nullptr)->AddComponent<GamePauseObject>();
  }

  UIAssistant* ui = nullptr;
  int savedWidth = Screen::width, savedHeight = Screen::height;
};
}  // namespace

TEST_F(GameClockTest, TheClockRunsOnlyWhileAnEnabledMarkerExists) {
  // The first step sets the scale to 0 and the second is the first one paced by it, so the time
  // read afterwards has really stopped.
  Frames(2);
  double stood = Time::time;
  Frames(5);
  EXPECT_EQ(Time::timeScale, 0.f);
  EXPECT_EQ(Time::time, stood);
  EXPECT_GT(Time::unscaledDeltaTime, 0.f);

  GamePauseObject* marker = Marker();
  ui->timeScale = 0.5f;
  Frames(2);  // the scale set in one frame's step paces the next frame
  EXPECT_EQ(Time::timeScale, 0.5f);
  // Half of 1/60 s: the assistant's own timeScale sets the speed once a marker lets the clock run.
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f * frame);

  marker->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(Time::deltaTime, 0.f);
}

TEST_F(GameClockTest, EveryWayAMarkerGoesAwayUncountsIt) {
  struct Case {
    const char* name;
    std::function<void(GamePauseObject*)> end;
  };
  const Case cases[] = {
      {"component disabled", [](GamePauseObject* m) { m->SetEnabled(false); }},
      {"object deactivated", [](GamePauseObject* m) { m->gameObject()->SetActive(false); }},
      {"parent deactivated", [](GamePauseObject* m) { m->transform().parent()->gameObject()->SetActive(false); }},
      {"object destroyed", [](GamePauseObject* m) { GameObject::Destroy(m->gameObject()); }},
      {"component destroyed", [](GamePauseObject* m) { GameObject::Destroy(m); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("Page");
    GamePauseObject* marker = Marker(parent);
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 1);
    c.end(marker);
    // One step before counting, so that an end which only takes effect during a frame is included.
    Frames(1);
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 0);
    // The marker may still hang below this parent. Removing it now must not uncount it a second
    // time, which would bring the count to -1.
    GameObject::Destroy(parent);
    Frames(1);
    EXPECT_EQ(GamePauseObject::activeObjectsCount, 0);
  }

  // Two markers, a clone, and a status written by hand on a disabled one.
  GamePauseObject* a = Marker();
  // A clone of an enabled marker counts for itself, which makes two.
  GameObject* clone = GameObject::Instantiate(a->gameObject());
  EXPECT_EQ(GamePauseObject::activeObjectsCount, 2);
  a->SetEnabled(false);
  // Disabling took the count to 1 and the first call brings it back to 2; the repeated call
  // changes nothing, because a marker is counted at most once.
  a->status(true);
  a->status(true);
  EXPECT_EQ(GamePauseObject::activeObjectsCount, 2);
  // This marker is disabled but counted by hand, and destroying it must still take it off the
  // count.
  GameObject::Destroy(a->gameObject());
  GameObject::Destroy(clone);
  Frames(1);
  EXPECT_EQ(GamePauseObject::activeObjectsCount, 0);
}

TEST_F(GameClockTest, SetPauseHoldsUntilTheNextFrameStep) {
  Marker();
  Frames(2);
  // SetPause writes the scale at once. The next frame therefore runs with a delta of 0, and during
  // it the assistant puts the scale back to 1 because a marker exists.
  ui->SetPause(true);
  EXPECT_EQ(Time::timeScale, 0.f);
  Frames(1);
  EXPECT_EQ(Time::deltaTime, 0.f);
  EXPECT_EQ(Time::timeScale, 1.f);

  Frames(1);
  GameObject::Destroy(GameObject::Find("Marker"));
  Frames(2);
  // The reverse case: without a marker the scale is 1 only until the next step sets it to 0 again.
  ui->SetPause(false);
  EXPECT_EQ(Time::timeScale, 1.f);
  Frames(1);
  EXPECT_EQ(Time::timeScale, 0.f);
}

TEST_F(GameClockTest, AScreenResizeIsAnnouncedOncePerChange) {
  int resizes = 0;
  UIAssistant::onScreenResize.Subscribe([&resizes] { ++resizes; });
  // The size the assistant starts with is not a change, so nothing is announced.
  Frames(3);
  EXPECT_EQ(resizes, 0);
  Screen::width += 100;
  // Three frames at the new width still give one notification, not one per frame.
  Frames(3);
  EXPECT_EQ(resizes, 1);
  Screen::height += 100;
  Frames(1);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(ui->screenSize.x, static_cast<float>(Screen::width));
  EXPECT_EQ(ui->screenSize.y, static_cast<float>(Screen::height));
}

TEST_F(GameClockTest, DestroyedAndUnsubscribedListenersAreNotCalled) {
  PageListener::calls = 0;
  auto* listener = GameObject::Create("Listener")->AddComponent<PageListener>();
  UIAssistant::onShowPage.Subscribe(listener, &PageListener::OnPage);
  int lambdaCalls = 0;
  // A lambda has no owner whose end could drop it, so it is removed through the id returned here.
  int id = UIAssistant::onShowPage.Subscribe([&lambdaCalls](const std::string&) { ++lambdaCalls; });
  Frames(2);
  ui->ShowPage("A");
  EXPECT_EQ(PageListener::calls, 1);
  EXPECT_EQ(lambdaCalls, 1);

  // The listener is destroyed without unsubscribing; its subscription has to lapse with it.
  GameObject::Destroy(listener->gameObject());
  UIAssistant::onShowPage.Unsubscribe(id);
  Frames(1);
  ui->ShowPage("B");
  // Shows that the page did change, so the unchanged counters mean skipped listeners and not a
  // missing notification.
  EXPECT_EQ(ui->GetCurrentPage(), "B");
  EXPECT_EQ(PageListener::calls, 1);
  EXPECT_EQ(lambdaCalls, 1);
}

TEST_F(GameClockTest, TeardownForgetsTheSubscribersAndTheAssistant) {
  UIAssistant::onShowPage.Subscribe([](const std::string&) {});
  UIAssistant::onScreenResize.Subscribe([] {});
  EXPECT_EQ(UIAssistant::main, ui);
  // The notifications are static. Without this cleanup, a lambda from one test could be called in
  // another with references to locals that no longer exist. The fixture's TearDown runs the same
  // call again, on a scene that is already empty.
  Scene::Teardown();
  EXPECT_EQ(UIAssistant::main, nullptr);
  EXPECT_EQ(UIAssistant::onShowPage.subscriberCount(), 0);
  EXPECT_EQ(UIAssistant::onScreenResize.subscriberCount(), 0);
}
