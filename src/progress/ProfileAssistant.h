// The singleton that loads the player's record when the game starts, holds it for every other part of the
// game and writes it back; also the maintenance operations and the first-launch shortcut into level 1.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "progress/UserProfile.h"

class ProfileAssistant : public Component {
 public:
  static inline ProfileAssistant* main = nullptr;

  // Null until Start has run. Replaced by ClearData and UnlockAllLevels, so whatever keeps it across frames
  // keeps this shared pointer (or re-reads it from main), never the raw record.
  std::shared_ptr<UserProfile> local_profile;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The page-shown notification's subscriber; the page name does not matter. Before the profile is loaded
  // there is nothing to write, and writing a blank record would wipe the stored one, so it does nothing.
  void TryToSaveProfile(const std::string& page);
  // Writes one frame later, after the purchase that called it has settled.
  void SaveUserInventory();
  void UnlockAllLevels();
  // Deletes every stored key, flags included, and writes a fresh record.
  void ClearData();
  // While the connection is being re-established: the waiting text and the "Loading" panel over the game.
  void OnDisconnectionStarted();
  void OnDisconnectionFinished();

 private:
  void Save();
  Routine SaveUserInventoryRoutine();
  Routine FirstPassRoutine();
};
