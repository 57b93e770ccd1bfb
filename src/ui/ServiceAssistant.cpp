// When the rating offer comes, what its answers keep, and the update link.
#include "ui/ServiceAssistant.h"

#include "engine/core/Random.h"
#include "engine/storage/KeyValueStore.h"
#include "progress/ProfileAssistant.h"
#include "ui/CPanel.h"
#include "ui/UIAssistant.h"

namespace {
void Hide(const char* panel) {
  if (UIAssistant::main) UIAssistant::main->SetPanelVisible(panel, false);
}
}  // namespace

void ServiceAssistant::Start() {
  Application::runInBackground = !Application::isMobilePlatform();
  subscription_ = UIAssistant::onShowPage.Subscribe(this, &ServiceAssistant::LevelMapPopup);
  // RateIt and NoThanks both store 1, so either answer silences the offer in later runs too.
  rate_it_showed = KeyValueStore::GetInt(ratedKey) == 1;
}

void ServiceAssistant::OnDestroy() { UIAssistant::onShowPage.Unsubscribe(subscription_); }

void ServiceAssistant::LevelMapPopup(const std::string& page) { StartRoutine(LevelMapPopupRoutine(page)); }

// The page name is taken by value because the routine sleeps across frames, when a reference to
// the caller's string could dangle.
Routine ServiceAssistant::LevelMapPopupRoutine(std::string page) {
  if (page != "LevelList") co_return;
  while (CPanel::uiAnimation > 0) co_await NextFrame{};
  // Looked up only after the wait: while the animations ran, the player may have left the map or
  // answered the offer.
  UIAssistant* ui = UIAssistant::main;
  if (!ui || ui->GetCurrentPage() != page || rate_it_showed) co_return;
  const UserProfile* profile = ProfileAssistant::main ? ProfileAssistant::main->local_profile.get() : nullptr;
  if (!profile || profile->current_level < offerFromLevel) co_return;
  // A draw of 0.25 goes on to the offer; one of 0.7 ends here, and the next visit draws again.
  if (Random::value() > offerChance) co_return;
  co_await NextFrame{};
  // Showing the offer does not set rate_it_showed, only an answer does, so an unanswered offer can
  // return on a later visit.
  if (UIAssistant::main) UIAssistant::main->ShowPage("RateIt");
}

void ServiceAssistant::RateIt() {
  // Only the iPhone's store takes a rating through a link; elsewhere the answer is still kept.
  if (Application::platform == RuntimePlatform::IPhonePlayer) Application::OpenURL(AppStoreLink());
  rate_it_showed = true;
  KeyValueStore::SetInt(ratedKey, 1);
  Hide("RateIt");
}

void ServiceAssistant::Later() {
  rate_it_showed = true;  // this run only: "Rated" stays as it was
  Hide("RateIt");
}

// Kept exactly as a rating is, but without opening the store.
void ServiceAssistant::NoThanks() {
  rate_it_showed = true;
  KeyValueStore::SetInt(ratedKey, 1);
  Hide("RateIt");
}

void ServiceAssistant::DownloadUpdate() {
  // With an empty link nothing opens, yet the notice still closes.
  if (const std::string link = GetAppLink(); !link.empty()) Application::OpenURL(link);
  Hide("NewVersion");
}

std::string ServiceAssistant::GetAppLink(RuntimePlatform platform) const {
  switch (platform) {
    case RuntimePlatform::LinuxEditor:
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::IPhonePlayer:
    case RuntimePlatform::Android:
      return AppStoreLink();
    default:
      return socialPageLink;
  }
}
