// The base of every behaviour attached to a scene object, with its lifecycle hooks, routines and
// named message handlers. The scene calls the hooks; game code overrides them.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  // A copy (made when a template is cloned) carries the authored state only: the enabled flag,
  // never the owner, routines, handlers or lifecycle progress. Handlers are registered in Awake,
  // which runs for the copy too.
  Component(const Component& o) : enabled_(o.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
  CHIPFALL_POOLED_NEW

  GameObject* gameObject() const { return owner_; }
  // Inline through a pointer kept at attach time: chips and slots read it many times a frame.
  Transform& transform() const { return *transform_; }
  Handle id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Lifecycle hooks, in the order the scene calls them.
  virtual void Awake() {}      // at once when added or cloned
  virtual void OnEnable() {}   // each time it becomes active and enabled
  virtual void Start() {}      // once, before its first frame step
  virtual void Update() {}     // every frame while active and enabled
  virtual void LateUpdate() {} // after every routine of the frame has run
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Runs the routine at once to its first wait. An inactive object starts nothing (logged).
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle) { Routines::Stop(handle); }
  void StopAllRoutines() { Routines::StopAllOf(this); }

  // Registers a member as the handler of a message name (call it from Awake). The handler is
  // bound to the receiving component at dispatch, never to a captured pointer.
  template <class T>
  void OnMessage(MessageName name, void (T::*method)()) {
    handlers_.push_back({name.id(), [method](Component* self, const std::any&) { (static_cast<T*>(self)->*method)(); }});
  }
  template <class T>
  void OnMessage(MessageName name, void (T::*method)(const std::any&)) {
    handlers_.push_back(
        {name.id(), [method](Component* self, const std::any& arg) { (static_cast<T*>(self)->*method)(arg); }});
  }
  // Calls every handler of that name; true when there was one.
  bool ReceiveMessage(MessageName name, const std::any& arg);
  bool Handles(MessageName name) const;

 protected:
  // While idle the frame passes over the late step without touching this component, which pays on a
  // kind whose late step has nothing to do for long stretches (most animation players of a board). The
  // kind must clear it before its late step has anything to do again.
  void SetLateUpdateIdle(bool idle);
  // The same for the frame step: a sleeping component is passed over until it, or whatever can give it
  // work again, clears the flag.
  void SetUpdateIdle(bool idle);

 private:
  friend class GameObject;
  friend class Scene;
  friend class RoutineOwnership;

  using Cloner = std::unique_ptr<Component> (*)(const Component&);
  struct MessageHandler {
    int name;
    std::function<void(Component*, const std::any&)> call;
  };

  GameObject* owner_ = nullptr;
  Transform* transform_ = nullptr;  // the owner's
  Handle id_;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyHooksRun_ = false;
  bool wantsUpdate_ = true;  // false when the kind keeps the empty Update, so the frame skips it
  bool wantsLateUpdate_ = true;
  size_t routineCount_ = 0;
  size_t lateIndex_ = 0;
  size_t updateIndex_ = 0;
  void* kind_ = nullptr;  // the scene's per-kind bucket
  size_t kindIndex_ = 0;
  static constexpr uint32_t noKind = ~uint32_t{0};
  uint32_t kindId_ = noKind;  // the bucket's number, for GameObject's kind checks
  std::vector<MessageHandler, PoolAllocator<MessageHandler>> handlers_;
};
