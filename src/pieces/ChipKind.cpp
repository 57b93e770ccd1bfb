// The shared piece state: the matching contribution and the destroy message.
#include "pieces/ChipKind.h"

#include "board/Chip.h"
#include "session/SessionAssistant.h"

namespace {
const MessageName destroyChipFunction("DestroyChipFunction");
}  // namespace

void ChipKind::SetMatching(bool value) {
  if (value == store_.mMatching) return;
  store_.mMatching = value;
  SessionAssistant* session = SessionAssistant::main;
  if (value) {
    // Epoch 0 marks a piece raised without a session, so lowering it later takes nothing off.
    store_.epoch = session ? session->gravityEpoch() : 0;
    if (session) session->matching++;
  } else if (session && store_.epoch != 0 && store_.epoch == session->gravityEpoch()) {
    session->matching--;
  }
}

void ChipKind::DestroyChipFunction() { StartRoutine(DestroyChipRoutine()); }

void ChipKind::Awake() {
  // A copied component brings the source's pointer along; this replaces it with the Chip beside
  // it.
  chip = GetComponent<Chip>();
  OnMessage(destroyChipFunction, &ChipKind::DestroyChipFunction);
}

// Does nothing if the routine has already lowered the flag, so the count drops once.
void ChipKind::OnDisable() { SetMatching(false); }
