// The scene: owns every object, runs the frame (starts, steps, routines, late steps, deferred
// destruction), keeps the name and kind indexes, and resets class-level state on teardown.
#pragma once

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

  static void SendApplicationPause(bool paused);

  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachKind([&](const std::vector<Component*>& bucket) {
      if (bucket.empty() || !dynamic_cast<T*>(bucket.front())) return;
      for (Component* c : bucket)
        if (includeInactive || c->gameObject()->activeInHierarchy()) out.push_back(dynamic_cast<T*>(c));
    });
    return out;
  }
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachKind([&](const std::vector<Component*>& bucket) {
      if (found || bucket.empty() || !dynamic_cast<T*>(bucket.front())) return;
      for (Component* c : bucket)
        if (includeInactive || c->gameObject()->activeInHierarchy()) {
          found = dynamic_cast<T*>(c);
          return;
        }
    });
    return found;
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
  template <class F>
  static void ForEachKind(F&& f);
  static const std::vector<const std::vector<Component*>*>& Buckets();

  static void Register(GameObject* go);
  static void RegisterComponent(Component* c, std::type_index kind);
  static void IndexName(GameObject* go);
  static void UnindexName(GameObject* go);
  static void AddRoot(GameObject* go);
  static void RemoveRoot(GameObject* go);
  // Runs OnEnable / OnDisable when the component's live state changes.
  static void RefreshLive(Component* c);
  static void QueueStart(Component* c);
  static void QueueDestroy(GameObject* go);
  static void QueueDestroy(Component* c);
  static void FlushDestroyed();
  static GameObject* FindByName(std::string_view name, bool includeInactive);

  // Live objects and components by handle. Never reset, so handles from a torn-down scene stay dead.
  static inline HandlePool objectIds_;
  static inline HandlePool componentIds_;
};

template <class F>
void Scene::ForEachKind(F&& f) {
  for (const std::vector<Component*>* bucket : Buckets()) f(*bucket);
}
