// What the browser test reads of the game: the page shown, the score, one real matching swap on the
// board and the centre of a named control, in canvas pixels (origin bottom-left), so it can drag and
// tap with a finger as a player would.
#include <emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/Slot.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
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

nlohmann::json ControlCentre(const char* name) {
  GameObject* go = name && *name ? GameObject::Find(name) : nullptr;
  RectTransform* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  if (!rt) return nullptr;
  Vector3 c[4];
  rt->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}
}  // namespace

// `control`: the name of an active UI object whose centre is wanted, or empty.
extern "C" EMSCRIPTEN_KEEPALIVE const char* chipfall_web_probe(const char* control) {
  static std::string text;
  nlohmann::json out;
  out["page"] = UIAssistant::main ? UIAssistant::main->GetCurrentPage() : "";
  SessionAssistant* session = SessionAssistant::main;
  out["score"] = session ? session->score : 0;
  out["control"] = ControlCentre(control);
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
