// The scene: owns every object, runs the frame (starts, steps, routines, late steps, deferred
// destruction), keeps the name and kind indexes, and resets class-level state on teardown.
#pragma once

#include <algorithm>
#include <cstddef>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

class Scene {
 public:
  // One frame of `realDelta` real seconds. Input must be filled in before.
  static void Step(float realDelta);
  // Destroys every object at once, stops all routines and runs the reset hooks, so the next
  // scene starts from clean class-level state.
  static void Teardown();
  // Registers a function that clears class-level state on teardown; returns true so it can
  // initialise a static flag.
  static bool AddResetHook(void (*hook)());
  // Off, sleeping components are stepped like the rest: a test plays the same run both ways to prove that
  // every sleeper is woken whenever it has work.
  static void SetIdleSkipping(bool skip);
  // Wakes the frame steps of the object's components: it was moved or given a new parent.
  static void WakeUpdates(GameObject* go);

  static void SendApplicationPause(bool paused);

  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
  }
  // Into a list the caller keeps, cleared first: a frame that asks every time then allocates nothing.
  template <class T>
  static void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) {
    out.clear();
    const auto& buckets = Buckets();
    for (size_t b : BucketsOf<T>())
      for (Component* c : *buckets[b])
        if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(As<T>(c));
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    const auto& buckets = Buckets();
    for (size_t b : BucketsOf<T>())
      for (Component* c : *buckets[b])
        if (includeInactive || c->gameObject()->activeInHierarchy()) return As<T>(c);
    return nullptr;
  }

  // Inline: every weak handle read goes through these.
  static GameObject* ResolveObject(Handle h) { return static_cast<GameObject*>(objectIds_.Get(h)); }
  static Component* ResolveComponent(Handle h) { return static_cast<Component*>(componentIds_.Get(h)); }
  static size_t ObjectCount();
  static const std::vector<GameObject*>& Roots();
  static bool InFrame();

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  static const std::vector<const std::vector<Component*>*>& Buckets();

  // Which kind buckets hold a T, by position in Buckets(), in that order. Kinds are never dropped, so
  // each bucket is asked once, when it first has a component to ask; the board's scans call this
  // every frame.
  template <class T>
  static const std::vector<size_t>& BucketsOf();
  // Every component of a bucket is of the bucket's exact kind, so a plain cast does where it compiles.
  template <class T>
  static T* As(Component* c) {
    if constexpr (requires { static_cast<T*>(c); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }

  static void Register(GameObject* go);
  static void RegisterComponent(Component* c, std::type_index kind);
  static void IndexName(GameObject* go);
  static void UnindexName(GameObject* go);
  static void AddRoot(GameObject* go);
  static void RemoveRoot(GameObject* go);
  // Runs OnEnable / OnDisable when the component's live state changes.
  static void RefreshLive(Component* c);
  static void SetLateIdle(Component* c, bool idle);
  static void SetUpdateIdle(Component* c, bool idle);
  static void QueueStart(Component* c);
  static void QueueDestroy(GameObject* go);
  static void QueueDestroy(Component* c);
  static void FlushDestroyed();
  static GameObject* FindByName(std::string_view name, bool includeInactive);

  // Live objects and components by handle. Never reset, so handles from a torn-down scene stay dead.
  static inline HandlePool objectIds_;
  static inline HandlePool componentIds_;
};

template <class T>
const std::vector<size_t>& Scene::BucketsOf() {
  struct Kinds {
    size_t seen = 0;  // buckets looked at so far
    std::vector<size_t> undecided;  // empty when looked at
    std::vector<size_t> matching;
  };
  static Kinds kinds;
  const auto& buckets = Buckets();
  for (; kinds.seen < buckets.size(); ++kinds.seen) kinds.undecided.push_back(kinds.seen);
  std::erase_if(kinds.undecided, [&](size_t b) {
    if (buckets[b]->empty()) return false;
    if (dynamic_cast<T*>(buckets[b]->front()))
      kinds.matching.insert(std::upper_bound(kinds.matching.begin(), kinds.matching.end(), b), b);
    return true;
  });
  return kinds.matching;
}
