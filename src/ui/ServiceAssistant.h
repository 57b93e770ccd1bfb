// The service prompts: the offer to rate the game on visits of the map, its three answers, and the update
// notice. Where the links lead is configuration: an empty link is never opened.
#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ServiceAssistant : public Component {
 public:
  static constexpr const char* ratedKey = "Rated";
  static constexpr float offerChance = 0.3f;  // per visit of the map
  static constexpr int offerFromLevel = 10;

  // The links. The store page is the app-store address followed by the application id.
  std::string appStoreLinkPrefix = "https://apps.apple.com/app/id";
  int applicationId = 1;
  std::string socialPageLink;  // this game has no social page yet: the update notice opens nothing
  std::string androidStoreLink;

  bool rate_it_showed = false;  // answered, or answered "later" in this run

  void LevelMapPopup(const std::string& page);
  Routine LevelMapPopupRoutine(std::string page);
  void RateIt();
  void Later();
  void NoThanks();
  void DownloadUpdate();
  std::string GetAppLink() const { return GetAppLink(Application::platform); }
  std::string GetAppLink(RuntimePlatform platform) const;
  std::string AppStoreLink() const { return appStoreLinkPrefix + std::to_string(applicationId); }

  void Start() override;
  void OnDestroy() override;

 private:
  int subscription_ = -1;
};
