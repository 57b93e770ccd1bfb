#include "AutoPlayer.h"

#include "BotMove.h"
#include "board/LevelProfile.h"
#include "engine/core/Time.h"
#include "session/AnimationAssistant.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
// A glance at the settled board before the swap, as a player takes.
constexpr float restBeforeSwap = 0.6f;
}  // namespace

void AutoPlayer::Update() {
  SessionAssistant* session = SessionAssistant::main;
  const UIAssistant* ui = UIAssistant::main;
  const LevelProfile* level = LevelProfile::main.get();
  if (!session || !ui || !level) return;
  const std::string& page = ui->GetCurrentPage();
  if (page != "NoMoreMoves") continued = false;
  if (page == "NoMoreMoves" && !continued) {
    session->Continue();
    continued = true;
  }
  rested = page == "Field" && session->CanIWait() ? rested + Time::deltaTime : 0;
  // Once the limit is spent or the goal reached the game only finishes the level and takes no swap.
  const bool swapTaken = AnimationAssistant::main && AnimationAssistant::main->CanSwap();
  if (rested <= restBeforeSwap || !swapTaken || session->AnySolution() || !NothingInFlight()) return;
  rested = 0;
  std::vector<SessionAssistant::Move> moves = session->FindMoves();
  if (moves.empty()) return;
  const SessionAssistant::Move& move = PickMove(moves, BotKind::Best, rng);
  SwapThroughInput(move.fromX, move.fromY, SideTowards(move));
}
