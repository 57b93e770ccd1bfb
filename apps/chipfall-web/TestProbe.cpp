// What the browser test reads of the game: the page shown, the score, and one real matching swap
// on the board in canvas pixels (origin bottom-left), so it can drag it with a finger as a player would.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/Slot.h"
#include "engine/camera/Camera.h"
#include "session/SessionAssistant.h"
#include "ui/UIAssistant.h"

namespace {
nlohmann::json ScreenPoint(int x, int y) {
  Slot* slot = Slot::GetSlot(x, y);
  Camera* camera = Camera::main();
  if (!slot || !camera) return nullptr;
  Vector3 p = camera->WorldToScreenPoint(slot->transform().position());
  return {p.x, p.y};
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* chipfall_web_probe() {
  static std::string text;
  nlohmann::json out;
  out["page"] = UIAssistant::main ? UIAssistant::main->GetCurrentPage() : "";
  SessionAssistant* session = SessionAssistant::main;
  out["score"] = session ? session->score : 0;
  out["move"] = nullptr;
  if (session && session->CanIWait()) {
    std::vector<SessionAssistant::Move> moves = session->FindMoves();
    if (!moves.empty()) {
      const SessionAssistant::Move& m = moves.front();
      out["move"] = {{"from", ScreenPoint(m.fromX, m.fromY)}, {"to", ScreenPoint(m.toX, m.toY)}};
    }
  }
  text = out.dump();
  return text.c_str();
}
