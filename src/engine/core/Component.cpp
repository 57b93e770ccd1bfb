/*
 * Carries out a component's enabling, idling, routine start and message dispatch, leaving live
 * state and idle flags to Scene and the running of routines to Routines.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Scene::RefreshLive(this);
}

void Component::SetLateUpdateIdle(bool idle) { Scene::SetLateIdle(this, idle); }
void Component::SetUpdateIdle(bool idle) { Scene::SetUpdateIdle(this, idle); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // A component not yet attached has no owner and is refused too, with an empty name in the log.
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Write("Routine couldn't be started because the game object '" + (owner_ ? owner_->name() : std::string()) +
               "' is inactive!");
    return {};
  }
  return Routines::Start(std::move(routine), this);
}

bool Component::Handles(MessageName name) const {
  for (const MessageHandler& h : handlers_)
    if (h.name == name.id()) return true;
  return false;
}

bool Component::ReceiveMessage(MessageName name, const std::any& arg) {
  bool handled = false;
  // The count is fixed before the first call, so a handler registered during dispatch waits for
  // the next message.
  for (size_t i = 0, n = handlers_.size(); i < n; ++i) {
    if (handlers_[i].name != name.id()) continue;
    handled = true;
    auto call = handlers_[i].call;  // a handler may register more handlers
    call(this, arg);
  }
  return handled;
}
