// The callback list of a UI control (a button's click, a slider's change). A copy starts empty:
// controls are copied when a template is cloned, and a copied handler would still act on the
// template's objects, so whoever builds the clone binds its handlers again (in Awake or Start).
#pragma once

#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  UiEvent(const UiEvent&) {}
  UiEvent& operator=(const UiEvent&) = delete;

  // Returns an id for RemoveListener. A listener added while the event runs is called from the
  // next Invoke on.
  int AddListener(Listener fn) {
    int id = nextId_++;
    (invoking_ ? added_ : listeners_).push_back(Entry{id, std::move(fn), false});
    return id;
  }
  // Removing, even from inside a running listener, takes effect at once; the running
  // listener's own state stays alive until it returns.
  void RemoveListener(int id) {
    for (auto* list : {&listeners_, &added_})
      for (Entry& e : *list)
        if (e.id == id) e.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto* list : {&listeners_, &added_})
      for (Entry& e : *list) e.removed = true;
    Compact();
  }
  int listenerCount() const {
    int n = 0;
    for (auto* list : {&listeners_, &added_})
      for (const Entry& e : *list) n += e.removed ? 0 : 1;
    return n;
  }

  void Invoke(Args... args) {
    ++invoking_;
    for (size_t i = 0; i < listeners_.size(); ++i)
      if (!listeners_[i].removed) listeners_[i].fn(args...);
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Listener fn;
    bool removed;
  };

  // The list is only reshaped when no listener runs, so a running std::function is never moved.
  void Compact() {
    if (invoking_) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    for (Entry& e : added_)
      if (!e.removed) listeners_.push_back(std::move(e));
    added_.clear();
  }

  std::vector<Entry> listeners_;
  std::vector<Entry> added_;  // added while invoking
  int invoking_ = 0;
  int nextId_ = 1;
};
