#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {
// A name longer than a string holds inline lives on the heap; such buffers (a plain chip's template name is
// one) are handed on from the objects that drop them to the next that needs one, so a refill allocates none.
constexpr size_t kSpareNames = 256;
std::vector<std::string>& SpareNames() {
  static std::vector<std::string> spare;
  return spare;
}
void TakeName(std::string& into, std::string_view name) {
  auto& spare = SpareNames();
  if (name.size() > into.capacity() && !spare.empty()) {
    into.swap(spare.back());
    spare.pop_back();
  }
  into.assign(name);
}
void GiveName(std::string& from) {
  static const size_t inlineRoom = std::string().capacity();
  auto& spare = SpareNames();
  if (from.capacity() > inlineRoom && spare.size() < kSpareNames) spare.push_back(std::move(from));
}
}  // namespace

GameObject::GameObject(std::string_view name) {
  TakeName(name_, name);
  transform.go_ = this;
}

GameObject::~GameObject() {
  components_.clear();  // first, as before: a component's destructor may still read its object's name
  GiveName(name_);
}

GameObject* GameObject::Create(std::string_view name, Transform* parent) {
  auto* go = new GameObject(name);
  Scene::Register(go);
  if (parent) {
    go->transform.parent_ = parent;
    parent->AdoptChild(&go->transform);
    go->activeInHierarchy_ = parent->go_->activeInHierarchy_;
  } else {
    Scene::AddRoot(go);
  }
  return go;
}

namespace {
GameObject* CloneObject(const GameObject* from, Transform* parent) {
  GameObject* to = GameObject::Create(from->name(), parent);
  to->tag = from->tag;
  to->transform.localPosition = from->transform.localPosition;
  to->transform.localRotation = from->transform.localRotation;
  to->transform.localScale = from->transform.localScale;
  // The clone has no components or children yet, so this only settles its two flags.
  to->SetActive(from->activeSelf());
  return to;
}
}  // namespace

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  std::vector<Component*> made;
  // Copy the whole tree first, then wake it, so creation hooks see complete siblings/children.
  struct Walk {
    static GameObject* Copy(const GameObject* from, Transform* parent, std::vector<Component*>& made) {
      GameObject* to = CloneObject(from, parent);
      for (auto& c : from->components_) {
        if (!c->cloner_) {
          Log::Write("Component on '" + from->name() + "' cannot be copied; the clone goes without it");
          continue;
        }
        std::unique_ptr<Component> copy = c->cloner_(*c);
        copy->cloner_ = c->cloner_;
        // The update flags come from the concrete type known in AddComponent; here only the base
        // type is known, so they are carried over.
        copy->wantsUpdate_ = c->wantsUpdate_;
        copy->wantsLateUpdate_ = c->wantsLateUpdate_;
        Component* raw = copy.get();
        // typeid(*c) yields the dynamic type, so the copy is registered under the same kind as in
        // AddComponent.
        to->Attach(std::move(copy), typeid(*c));
        made.push_back(raw);
      }
      for (Transform* child : from->transform.children_) Copy(child->go_, &to->transform, made);
      return to;
    }
  };
  GameObject* root = Walk::Copy(original, parent, made);
  // Components wake parent first, then child by child, in the order Copy visited them.
  for (Component* c : made) Wake(c);
  return root;
}

GameObject* GameObject::Find(std::string_view name) { return Scene::FindByName(name, false); }
GameObject* GameObject::FindAny(std::string_view name) { return Scene::FindByName(name, true); }

void GameObject::Destroy(GameObject* object) {
  if (object) Scene::QueueDestroy(object);
}
void GameObject::Destroy(Component* component) {
  if (component) Scene::QueueDestroy(component);
}

void GameObject::SetName(std::string_view name) {
  std::string next;  // made before the old name goes: `name` may be a view of it
  TakeName(next, name);
  Scene::UnindexName(this);
  GiveName(name_);
  name_ = std::move(next);
  Scene::IndexName(this);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // A root counts as having an active parent.
  RefreshHierarchyActive(!transform.parent_ || transform.parent_->go_->activeInHierarchy_);
}

void GameObject::RefreshHierarchyActive(bool parentActive) {
  bool now = activeSelf_ && parentActive;
  // Children depend on this object only through this flag, so an unchanged value ends the walk.
  // Switching on a child of an inactive parent gives true && false, still false, and nothing below
  // is touched.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (auto& c : components_) {
    Scene::RefreshLive(c.get());
    if (!now) c->StopAllRoutines();  // deactivation ends an object's routines
  }
  for (Transform* child : transform.children_) child->go_->RefreshHierarchyActive(now);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index kind) {
  Component* c = component.get();
  c->owner_ = this;
  c->transform_ = &transform;
  // A piece has three to four parts: one allocation instead of the vector growing by steps.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  Scene::RegisterComponent(c, kind);
}

void GameObject::Wake(Component* c) {
  // Awake runs whether or not the object is active.
  c->Awake();
  Scene::RefreshLive(c);
}

bool GameObject::HasReceiver(MessageName name) const {
  if (!activeInHierarchy_) return false;
  for (auto& c : components_)
    if (c->Handles(name)) return true;
  return false;
}

void GameObject::SendMessage(MessageName name, const std::any& arg, SendMessageOptions options) {
  bool handled = false;
  if (activeInHierarchy_) {
    // Handlers may add or destroy components: walk a snapshot of ids and skip the dead.
    Handle local[16];
    std::vector<Handle> more;
    // The count is fixed here, so components added by a handler miss this message. Up to 16 ids
    // fit on the stack; more go to the heap.
    size_t n = components_.size();
    Handle* ids = local;
    if (n > 16) {
      more.resize(n);
      ids = more.data();
    }
    for (size_t i = 0; i < n; ++i) ids[i] = components_[i]->id_;
    for (size_t i = 0; i < n; ++i)
      if (Component* c = Scene::ResolveComponent(ids[i])) handled |= c->ReceiveMessage(name, arg);
  }
  if (!handled && options == SendMessageOptions::RequireReceiver)
    Log::Write("SendMessage " + name.text() + " has no receiver!");
}
