// The launch scene's look: the backdrop, the title, the bar with its percentage.
#include "content/LoadingScene.h"

#include "content/PagePanels.h"
#include "content/SpriteNames.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "ui/hahahah.h"

// Builds the launch screen in one pass: a camera, then a canvas with the backdrop, title, progress
// bar and captions. The loader component sits on the screen object and is handed the bar's fill
// image, the percentage label, the caption object and the index of the game scene. The parts are
// created first because the loader is wired to them by pointer.
void BuildLoadingScene() {
  GameObject* eye = GameObject::Create("MainCamera");
  eye->tag = "MainCamera";
  eye->AddComponent<Camera>()->backgroundColor = {0.09f, 0.1f, 0.16f, 1};
  GameObject* root = GameObject::Create("LoadingUI");
  root->AddComponent<Canvas>();
  GameObject* screen = PanelFill(root, "Loading");
  AddPicture(PanelFill(screen, "Backdrop"), SpriteNames::backdrop)->preserveAspect = false;
  AddLabel(PanelNode(screen, "Logo", {0.5f, 0.5f}, {0, 150}, {500, 120}), "Chipfall", 84);
  GameObject* bar = PanelNode(screen, "Bar", {0.5f, 0.5f}, {0, -20}, {380, 44});
  AddPicture(bar, SpriteNames::scoreBar)->preserveAspect = false;
  GameObject* fill = PanelFill(bar, "Fill");
  Image* image = AddPicture(fill, SpriteNames::scoreBarFill);
  // Released from its own proportions, the fill covers the whole bar, and the horizontal fill
  // amount alone sets how much shows.
  image->preserveAspect = false;
  image->fillMethod = Image::FillMethod::Horizontal;
  image->SetFillAmount(0);
  auto* loader = screen->AddComponent<hahahah>();
  loader->LoadingBar = image;
  loader->TextIndicator = AddLabel(PanelNode(screen, "Percent", {0.5f, 0.5f}, {0, -80}, {300, 44}), "0%", 30);
  GameObject* caption = PanelNode(screen, "Caption", {0.5f, 0.5f}, {0, -130}, {400, 40});
  AddLabel(caption, "Loading...", 24, PanelColour::soft, "DejaVuSans");
  loader->TextLoading = caption;
  loader->nextScene = gameSceneIndex;
}
