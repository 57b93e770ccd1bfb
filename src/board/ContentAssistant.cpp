// Registering templates, cloning them by name and announcing each clone's template name.
#include "board/ContentAssistant.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
const MessageName setPropsKey("SetPropsKey");
// The bool exists only so that its initialiser runs at program start and registers the hook.
[[maybe_unused]] const bool cleared = Scene::AddResetHook([] { ContentAssistant::main = nullptr; });
}  // namespace

// Rebuilds the lookup from cItems, so templates registered before this call survive the clear;
// entries that Add refuses stay in cItems but cannot be cloned.
void ContentAssistant::Awake() {
  main = this;
  content.clear();
  for (const ContentAssistantItem& entry : cItems) Add(entry.name, entry.item);
  stack = &GameObject::Create("Stack", &transform())->transform;
}

void ContentAssistant::OnDestroy() {
  // A later assistant may have taken over main in its own Awake, and destroying the older one must
  // not unset it.
  if (main == this) main = nullptr;
}

bool ContentAssistant::Add(const std::string& name, const ContentFactory& factory) {
  if (!factory) {
    Log::Write("ContentAssistant: template \"" + name + "\" has no factory; it is not registered");
    return false;
  }
  if (!content.emplace(name, factory).second) {
    Log::Write("ContentAssistant: two templates are named \"" + name + "\"; the first one is kept");
    return false;
  }
  return true;
}

bool ContentAssistant::Register(std::string name, ContentFactory factory, std::string category) {
  // Add copies the name and factory into the map, so both are still whole when moved into cItems
  // below; a refused template reaches neither.
  if (!Add(name, factory)) return false;
  cItems.push_back({std::move(name), std::move(factory), std::move(category)});
  return true;
}

GameObject* ContentAssistant::GetItem(const std::string& key) {
  auto found = content.find(key);
  if (found == content.end()) {
    Log::Write("ContentAssistant: no template is named \"" + key + "\"");
    return nullptr;
  }
  GameObject* go = found->second();
  if (!go) {
    Log::Write("ContentAssistant: template \"" + key + "\" made no object");
    return nullptr;
  }
  zObj = go;
  // The key in a std::any is a heap copy: made only for a template that listens, as few do.
  if (go->HasReceiver(setPropsKey)) go->SendMessage(setPropsKey, std::any(key), SendMessageOptions::DontRequireReceiver);
  return go;
}

GameObject* ContentAssistant::GetItem(const std::string& key, Vector3 position) {
  // The clone has already handled SetPropsKey when it is placed, so a receiver still sees the
  // position the factory gave it.
  GameObject* go = GetItem(key);
  if (go) go->transform.SetPosition(position);
  return go;
}

GameObject* ContentAssistant::GetItem(const std::string& key, Vector3 position, float rotation) {
  GameObject* go = GetItem(key, position);
  if (go) go->transform.SetRotation(rotation);
  return go;
}
