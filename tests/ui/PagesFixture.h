// A scene with the game's pages built from the content, stepped frame by frame the way the game
// loop does it, and a record of every page-shown notification.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "content/Pages.h"
#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/PageControls.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

using page_controls::Control;
using page_controls::Find;
using page_controls::Press;
using page_controls::Shown;

class PagesTest : public testing::Test {
 protected:
  static constexpr float frameTime = 1.f / 60;
  // Frames a clip needs at most: its length in frames, one for the frame that ends it, one spare.
  static constexpr int clipFrames = static_cast<int>(panelShowSeconds / frameTime) + 2;

  void SetUp() override {
    Screen::width = 540;
    Screen::height = 960;
    Build();
  }
  void Build() {
    ui = BuildPages();
    shown.clear();
    UIAssistant::onShowPage.Subscribe([this](const std::string& page) { shown.push_back(page); });
  }
  void Rebuild() {
    Scene::Teardown();
    script.Clear();
    Build();
  }
  void TearDown() override {
    Scene::Teardown();
    Screen::width = savedWidth;
    Screen::height = savedHeight;
  }

  void Frame() {
    script.NextFrame(input);
    Input::BeginFrame(input);
    EventSystem::Process();
    Scene::Step(frameTime);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Steps until no panel animates; returns the frames it took.
  int Settle() {
    int frames = 0;
    do {
      Frame();
      ++frames;
    } while (CPanel::uiAnimation != 0 && frames < 10 * clipFrames);
    EXPECT_EQ(CPanel::uiAnimation, 0) << "panels still animating after " << frames << " frames";
    return frames;
  }
  // The start steps, the default page one frame later, and its panels at rest.
  void Start() {
    Frames(2);
    Settle();
  }
  void Switch(const std::string& page) {
    ui->ShowPage(page);
    Settle();
  }

  static CPanel* Panel(std::string_view name) {
    GameObject* go = GameObject::FindAny(name);
    return go ? go->GetComponent<CPanel>() : nullptr;
  }
  static bool Visible(std::string_view panel) { return Panel(panel)->gameObject()->activeSelf(); }
  static GameObject* Child(GameObject* root, std::string_view name) { return page_controls::Find(root, name); }
  // Taps a panel's button with the mouse, as a player would.
  void Tap(std::string_view panel, std::string_view button) {
    GameObject* go = Child(Panel(panel)->gameObject(), button);
    ASSERT_NE(go, nullptr) << panel << " has no " << button;
    ASSERT_NE(go->GetComponent<Button>(), nullptr);
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    script.Tap(PointerKind::Mouse, {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    while (!script.done()) Frame();
  }

  UIAssistant* ui = nullptr;
  std::vector<std::string> shown;
  ScriptedInput script;
  InputFrame input;
  int savedWidth = Screen::width, savedHeight = Screen::height;
};
