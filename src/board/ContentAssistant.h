// The registry of object templates by name. Templates are factory functions that build a fresh scene
// object; the content registers them, the game asks for clones by name and never sees the content.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Builds a new, active object at the scene root; null when it cannot.
using ContentFactory = std::function<GameObject*()>;

struct ContentAssistantItem {
  std::string name;
  ContentFactory item;
  std::string category;  // an authored label; no rule reads it
};

class ContentAssistant : public Component {
 public:
  static inline ContentAssistant* main = nullptr;

  std::vector<ContentAssistantItem> cItems;
  std::unordered_map<std::string, ContentFactory> content;
  Ref<GameObject> zObj;  // the object GetItem made last
  Transform* stack = nullptr;  // "Stack", a child of the assistant

  ContentAssistant() = default;
  explicit ContentAssistant(std::vector<ContentAssistantItem> items) : cItems(std::move(items)) {}

  void Awake() override;
  void OnDestroy() override;

  // Adds a template after creation. A name that is taken already is an error: logged, the first one stays.
  bool Register(std::string name, ContentFactory factory, std::string category = "");
  bool HasItem(std::string_view key) const { return content.count(std::string(key)) > 0; }

  // A new clone of the template `key`; it receives "SetPropsKey" with the key. An unknown key is logged and
  // gives null, which every caller accepts.
  GameObject* GetItem(const std::string& key);
  GameObject* GetItem(const std::string& key, Vector3 position);
  GameObject* GetItem(const std::string& key, Vector3 position, float rotation);

  // The clone's component of kind T; null when the template is unknown or carries none.
  template <class T>
  T* GetItem(const std::string& key) {
    GameObject* go = GetItem(key);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  T* GetItem(const std::string& key, Vector3 position) {
    GameObject* go = GetItem(key, position);
    return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  bool Add(const std::string& name, const ContentFactory& factory);
};
