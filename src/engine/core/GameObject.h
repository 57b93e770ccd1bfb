// A scene object: name, tag, active flag, transform and owned components. Objects are created
// and destroyed through the scene; destruction is deferred to the end of the frame.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Message.h"
#include "engine/core/Transform.h"

class GameObject {
 public:
  // New objects start active, at the origin, under `parent` (or at the root).
  static GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr);
  // Deep copy of an object and its children; components are copied, then woken.
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
  // The first object with that name that is active in the hierarchy, or null.
  static GameObject* Find(std::string_view name);
  // Same, including inactive objects.
  static GameObject* FindAny(std::string_view name);
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);

  CHIPFALL_POOLED_NEW
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string_view name);
  std::string tag;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  // Destroy was called; the object still exists until the end of the frame.
  bool IsDestroyed() const { return destroyPending_; }
  Handle id() const { return id_; }

  Transform transform;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* c = owned.get();
    if constexpr (std::is_copy_constructible_v<T>)
      owned->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(from));
      };
    owned->wantsUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    owned->wantsLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    Attach(std::move(owned), typeid(T));
    Wake(c);
    return c;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform.children_)
      if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
  const ComponentList& components() const { return components_; }

  // Calls the named handler on every component, synchronously. An object that is not active
  // receives nothing; a required receiver that is missing is a logged error.
  void SendMessage(MessageName name, SendMessageOptions options = SendMessageOptions::RequireReceiver) {
    SendMessage(name, std::any(), options);
  }
  void SendMessage(MessageName name, const std::any& arg,
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // Whether SendMessage would reach a handler now; lets a sender skip building an argument nobody reads.
  bool HasReceiver(MessageName name) const;

 private:
  friend class Scene;
  friend class Transform;
  explicit GameObject(std::string_view name);

  void Attach(std::unique_ptr<Component> component, std::type_index kind);
  static void Wake(Component* c);
  void RefreshHierarchyActive(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = As<T>(c.get())) out.push_back(t);
    for (Transform* child : transform.children_)
      child->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  // dynamic_cast<T*>, with the answer to "is it a T" kept per kind: every component of a kind has the same
  // dynamic type, so each kind is asked once, and lookups by kind (every sampled colour, every chip's parts)
  // skip the cast's walk over the class tree.
  template <class T>
  static T* As(Component* c) {
    const uint32_t kind = c->kindId_;
    if (kind == Component::noKind) return dynamic_cast<T*>(c);
    if constexpr (requires { static_cast<T*>(c); }) {
      static std::vector<signed char> known;  // by kind: 0 not asked yet, 1 a T, -1 not
      if (kind >= known.size()) known.resize(kind + 1, 0);
      signed char& is = known[kind];
      if (!is) is = dynamic_cast<T*>(c) ? 1 : -1;
      return is > 0 ? static_cast<T*>(c) : nullptr;
    } else {
      // A T beside Component in the class tree: the step from the one to the other is the same for every
      // object of one dynamic type, so it is kept per kind as well.
      constexpr ptrdiff_t notAsked = PTRDIFF_MIN, notA = PTRDIFF_MIN + 1;
      static std::vector<ptrdiff_t> steps;
      if (kind >= steps.size()) steps.resize(kind + 1, notAsked);
      ptrdiff_t& step = steps[kind];
      if (step == notAsked) {
        T* t = dynamic_cast<T*>(c);
        step = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : notA;
      }
      return step == notA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + step);
    }
  }


  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  uint32_t idleUpdates_ = 0;  // components whose frame step sleeps, so waking an object with none costs nothing
  Handle id_;
  size_t nameIndex_ = 0;
  ComponentList components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
