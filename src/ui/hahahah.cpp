// Filling the bar and moving on.
#include "ui/hahahah.h"

#include <algorithm>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Time.h"

void hahahah::Update() {
  if (currentAmount < 100) {
    currentAmount += speed * Time::deltaTime;
    if (Text* text = TextIndicator.Get()) text->text = std::to_string(static_cast<int>(std::min(currentAmount, 100.f))) + "%";
    if (GameObject* loading = TextLoading.Get()) loading->SetActive(true);
  } else {
    if (GameObject* loading = TextLoading.Get()) loading->SetActive(false);
    if (Text* text = TextIndicator.Get()) text->text = "DONE!";
    // Asked again each frame until the scene changes (the last request of a frame wins).
    Application::LoadScene(nextScene);
  }
  if (Image* bar = LoadingBar.Get()) bar->SetFillAmount(currentAmount / 100);
}
