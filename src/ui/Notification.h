// A class-level notification (page shown, screen resized): subscribers run in the order they
// subscribed, and a component subscriber is held by a weak handle, so one destroyed meanwhile is
// skipped instead of called.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

template <class... Args>
class Notification {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for Unsubscribe. A subscriber added while the notification fires is called from
  // the next firing on.
  int Subscribe(Listener listener) { return event_.AddListener(std::move(listener)); }
  template <class T>
  int Subscribe(T* receiver, void (T::*method)(Args...)) {
    return event_.AddListener([target = Ref<T>(receiver), method](Args... args) {
      if (T* r = target.Get()) (r->*method)(args...);
    });
  }
  void Unsubscribe(int id) { event_.RemoveListener(id); }
  void Clear() { event_.RemoveAllListeners(); }
  int subscriberCount() const { return event_.listenerCount(); }

  void Invoke(Args... args) { event_.Invoke(args...); }

 private:
  UiEvent<Args...> event_;
};
