#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
using Bucket = std::vector<Component*>;

// The components a frame steps (or late-steps), in the order they joined, null where one was destroyed
// until the list is compacted after the frame. Two bits per entry, whether it has work (not idle) and
// whether it is live, mirror the component's own flags: a frame passes over sixty-four sleepers, or parts
// of closed pages, with one test instead of reaching into each.
class StepList {
 public:
  size_t size() const { return entries_.size(); }
  // A component joins awake and, until its enable hook runs, not live.
  size_t Add(Component* c) {
    size_t i = entries_.size();
    entries_.push_back(c);
    if (i % 64 == 0) words_.push_back({});
    Set(&Word::awake, i, true);
    return i;
  }
  bool Holds(size_t i, const Component* c) const { return i < entries_.size() && entries_[i] == c; }
  // True when the entry's flag changed.
  bool SetIdle(size_t i, bool idle) {
    if (Get(&Word::awake, i) == !idle) return false;
    Set(&Word::awake, i, !idle);
    return true;
  }
  void SetLive(size_t i, bool live) { Set(&Word::live, i, live); }
  // True when the entry was idle.
  bool Remove(size_t i) {
    const bool idle = !Get(&Word::awake, i);
    entries_[i] = nullptr;
    Set(&Word::awake, i, false);
    Set(&Word::live, i, false);
    ++holes_;
    return idle;
  }
  // The walk passes over holes in bulk like sleepers, so compacting pays only once they are many: not
  // after every frame of a cascade, each of which destroys a few pieces among thousands of entries.
  bool WorthCompacting() const { return holes_ > 64 + entries_.size() / 4; }
  // Drops the removed entries, keeping order and flags; `index(c)` is where a component notes its place.
  template <class Index>
  void Compact(Index index) {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
      Component* c = entries_[i];
      if (!c) continue;
      bool awake = Get(&Word::awake, i), live = Get(&Word::live, i);
      index(c) = kept;
      entries_[kept] = c;
      Set(&Word::awake, kept, awake);
      Set(&Word::live, kept++, live);
    }
    entries_.resize(kept);
    holes_ = 0;
    words_.resize((kept + 63) / 64);
    if (kept % 64) {
      const uint64_t used = (uint64_t{1} << (kept % 64)) - 1;
      words_.back().awake &= used;
      words_.back().live &= used;
    }
  }
  // Calls `step` with each entry there was at the start, null ones too, in order.
  template <class Step>
  void RunAll(Step step) {
    for (size_t i = 0, n = entries_.size(); i < n; ++i) step(entries_[i]);
  }
  // Calls `step` with each live entry with work there was at the start, in order. Flags are read as the walk
  // reaches them, so a step may wake or idle, enable or disable those after it.
  template <class Step>
  void Run(Step step) {
    const size_t n = entries_.size();
    for (size_t base = 0, w = 0; base < n; base += 64, ++w) {
      const uint64_t inRange = n - base >= 64 ? ~uint64_t{0} : (uint64_t{1} << (n - base)) - 1;
      uint64_t bits = words_[w].awake & words_[w].live & inRange;
      while (bits) {
        const int b = std::countr_zero(bits);
        const uint64_t seen = changes_;
        step(entries_[base + static_cast<size_t>(b)]);
        bits &= bits - 1;
        // Read again only when the step changed flags, maybe of those after it.
        if (changes_ != seen) {
          const uint64_t after = b == 63 ? 0 : ~uint64_t{0} << (b + 1);
          bits = words_[w].awake & words_[w].live & inRange & after;
        }
      }
    }
  }

 private:
  struct Word {
    uint64_t awake = 0;
    uint64_t live = 0;
  };
  bool Get(uint64_t Word::*field, size_t i) const { return (words_[i / 64].*field >> (i % 64)) & 1; }
  void Set(uint64_t Word::*field, size_t i, bool on) {
    const uint64_t bit = uint64_t{1} << (i % 64);
    // Waking the awake (every moved chip, every frame) is no change: the walk need not read its flags again.
    if (((words_[i / 64].*field & bit) != 0) == on) return;
    ++changes_;
    if (on)
      words_[i / 64].*field |= bit;
    else
      words_[i / 64].*field &= ~bit;
  }
  std::vector<Component*> entries_;
  std::vector<Word> words_;
  size_t holes_ = 0;
  uint64_t changes_ = 0;  // flags set or cleared so far
};

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct SceneState {
  size_t objectCount = 0;
  std::vector<GameObject*> roots;
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> names;
  struct Kind {
    std::unique_ptr<Bucket> bucket;
    uint32_t id = 0;  // position in bucketList
  };
  std::unordered_map<std::type_index, Kind> kinds;
  std::vector<const Bucket*> bucketList;
  StepList updates;
  StepList lateUpdates;
  std::vector<Handle> pendingStart;
  std::vector<Handle> startScratch;  // reused so a frame without new components allocates nothing
  std::vector<Handle> destroyObjects;
  std::vector<Handle> destroyComponents;
  // The lists a flush walks, handed back after it, so queueing a destruction allocates nothing once warm.
  std::vector<Handle> flushObjects;
  std::vector<Handle> flushComponents;
  std::vector<void (*)()> resetHooks;
  bool inFrame = false;
  bool skipIdle = true;
};
// Built on the first call, so reset hooks can be added while other files' statics are still being
// initialised.
SceneState& St() {
  static SceneState s;
  return s;
}

}  // namespace

// Component internals are reached through this friend, so the index bookkeeping stays here.
void Scene::Register(GameObject* go) {
  SceneState& s = St();
  go->id_ = objectIds_.Add(go);
  ++s.objectCount;
  IndexName(go);
}

void Scene::RegisterComponent(Component* c, std::type_index kind) {
  SceneState& s = St();
  c->id_ = componentIds_.Add(c);
  auto& [bucket, id] = s.kinds[kind];
  if (!bucket) {
    bucket = std::make_unique<Bucket>();
    id = static_cast<uint32_t>(s.bucketList.size());
    s.bucketList.push_back(bucket.get());
  }
  c->kind_ = bucket.get();
  c->kindId_ = id;
  c->kindIndex_ = bucket->size();
  bucket->push_back(c);
  if (c->wantsUpdate_) c->updateIndex_ = s.updates.Add(c);
  if (c->wantsLateUpdate_) c->lateIndex_ = s.lateUpdates.Add(c);
}

void Scene::IndexName(GameObject* go) {
  auto& list = St().names[go->name_];
  go->nameIndex_ = list.size();
  list.push_back(go);
}

void Scene::UnindexName(GameObject* go) {
  auto& names = St().names;
  auto it = names.find(std::string_view(go->name_));
  if (it == names.end()) return;
  auto& list = it->second;
  size_t i = go->nameIndex_;
  if (i >= list.size() || list[i] != go) return;
  list[i] = list.back();
  list[i]->nameIndex_ = i;
  list.pop_back();
  // An emptied list is kept: the next object of that name (a new chip of the colour) then allocates nothing.
  // Names come from templates, so the kept lists stay few.
}

void Scene::AddRoot(GameObject* go) { St().roots.push_back(go); }

void Scene::RemoveRoot(GameObject* go) {
  auto& roots = St().roots;
  // Erased in place rather than swapped with the last, as a root's sibling index is its position
  // here.
  auto it = std::find(roots.begin(), roots.end(), go);
  if (it != roots.end()) roots.erase(it);
}

const std::vector<GameObject*>& Scene::Roots() { return St().roots; }

GameObject* Scene::FindByName(std::string_view name, bool includeInactive) {
  auto& names = St().names;
  auto it = names.find(name);
  if (it == names.end()) return nullptr;
  for (GameObject* go : it->second)
    if (!go->destroyPending_ && (includeInactive || go->activeInHierarchy_)) return go;
  return nullptr;
}

size_t Scene::ObjectCount() { return St().objectCount; }
bool Scene::InFrame() { return St().inFrame; }
const std::vector<const std::vector<Component*>*>& Scene::Buckets() { return St().bucketList; }

void Scene::RefreshLive(Component* c) {
  // The step lists mirror the flag, only while registered, as with the idle flags.
  auto mirror = [c] {
    SceneState& s = St();
    if (c->wantsUpdate_ && s.updates.Holds(c->updateIndex_, c)) s.updates.SetLive(c->updateIndex_, c->live_);
    if (c->wantsLateUpdate_ && s.lateUpdates.Holds(c->lateIndex_, c)) s.lateUpdates.SetLive(c->lateIndex_, c->live_);
  };
  bool should = c->enabled_ && c->owner_ && c->owner_->activeInHierarchy_ && !c->destroyHooksRun_;
  if (should && !c->live_) {
    c->live_ = true;
    mirror();
    c->OnEnable();
    if (!c->started_) QueueStart(c);
  } else if (!should && c->live_) {
    c->live_ = false;
    mirror();
    c->OnDisable();
  }
}

void Scene::SetLateIdle(Component* c, bool idle) {
  auto& late = St().lateUpdates;
  // Only while registered: a component being destroyed may be asked after its entry is gone.
  if (c->wantsLateUpdate_ && late.Holds(c->lateIndex_, c)) late.SetIdle(c->lateIndex_, idle);
}

void Scene::SetUpdateIdle(Component* c, bool idle) {
  // Slots wake their neighbours at every chip's move, mostly awake already: told by the object's count.
  if (!idle && c->gameObject() && c->gameObject()->idleUpdates_ == 0) return;
  auto& updates = St().updates;
  if (c->wantsUpdate_ && updates.Holds(c->updateIndex_, c) && updates.SetIdle(c->updateIndex_, idle))
    c->gameObject()->idleUpdates_ += idle ? 1 : -1;
}

void Scene::WakeUpdates(GameObject* go) {
  // Every moved chip comes here each frame, mostly with all its components awake already.
  if (go->idleUpdates_ == 0) return;
  for (auto& c : go->components_)
    if (c->wantsUpdate_) SetUpdateIdle(c.get(), false);
}

void Scene::SetIdleSkipping(bool skip) { St().skipIdle = skip; }

void Scene::QueueStart(Component* c) {
  if (c->startQueued_ || c->started_) return;
  c->startQueued_ = true;
  St().pendingStart.push_back(c->id_);
}

// Marks the whole subtree but queues only its top object, since freeing that one takes the
// descendants along. The marks hide them from FindByName and make later QueueDestroy calls on them
// return early.
void Scene::QueueDestroy(GameObject* go) {
  if (go->destroyPending_) return;
  struct Mark {
    static void Tree(GameObject* g) {
      g->destroyPending_ = true;
      for (auto& c : g->components_) c->destroyPending_ = true;
      for (Transform* t : g->transform.children_) Tree(t->gameObject());
    }
  };
  Mark::Tree(go);
  St().destroyObjects.push_back(go->id_);
}

void Scene::QueueDestroy(Component* c) {
  if (c->destroyPending_) return;
  c->destroyPending_ = true;
  St().destroyComponents.push_back(c->id_);
}

void Scene::FlushDestroyed() {
  SceneState& s = St();
  // Ends a component's life: routines, OnDisable, OnDestroy. Memory is freed separately.
  auto endLife = [](Component* c) {
    if (c->destroyHooksRun_) return;
    c->destroyHooksRun_ = true;
    c->destroyPending_ = true;
    c->StopAllRoutines();
    RefreshLive(c);  // runs OnDisable when it was live
    c->OnDestroy();
  };
  auto unregister = [&s](Component* c) {
    componentIds_.Remove(c->id_);
    auto* bucket = static_cast<Bucket*>(c->kind_);
    (*bucket)[c->kindIndex_] = bucket->back();
    (*bucket)[c->kindIndex_]->kindIndex_ = c->kindIndex_;
    bucket->pop_back();
    if (c->wantsUpdate_ && s.updates.Remove(c->updateIndex_)) --c->gameObject()->idleUpdates_;
    if (c->wantsLateUpdate_) s.lateUpdates.Remove(c->lateIndex_);
  };
  struct Tree {
    // Children first, as a parent's hooks may still look at its children.
    static void EndLives(GameObject* g, const decltype(endLife)& end) {
      for (Transform* t : g->transform.children_) EndLives(t->gameObject(), end);
      for (auto& c : g->components_) end(c.get());
    }
    static void Free(GameObject* g, const decltype(endLife)& end, const decltype(unregister)& unreg) {
      for (Transform* t : g->transform.children_) Free(t->gameObject(), end, unreg);
      for (auto& c : g->components_) {
        end(c.get());  // a component added by another's OnDestroy
        unreg(c.get());
      }
      UnindexName(g);
      objectIds_.Remove(g->id_);
      --St().objectCount;
      delete g;
    }
  };

  while (!s.destroyObjects.empty() || !s.destroyComponents.empty()) {
    std::vector<Handle> comps = std::move(s.flushComponents);
    comps.clear();
    comps.swap(s.destroyComponents);
    for (Handle h : comps) {
      Component* c = ResolveComponent(h);
      if (!c) continue;
      endLife(c);
      unregister(c);
      auto& list = c->owner_->components_;
      list.erase(std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }));
    }
    std::vector<Handle> objs = std::move(s.flushObjects);
    objs.clear();
    objs.swap(s.destroyObjects);
    for (Handle h : objs) {
      GameObject* go = ResolveObject(h);
      if (!go) continue;
      Tree::EndLives(go, endLife);
      if (Transform* p = go->transform.parent_) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &go->transform));
      } else {
        RemoveRoot(go);
      }
      Tree::Free(go, endLife, unregister);
    }
    s.flushComponents = std::move(comps);
    s.flushObjects = std::move(objs);
  }
  if (s.updates.WorthCompacting()) s.updates.Compact([](Component* c) -> size_t& { return c->updateIndex_; });
  if (s.lateUpdates.WorthCompacting())
    s.lateUpdates.Compact([](Component* c) -> size_t& { return c->lateIndex_; });
}

void Scene::Step(float realDelta) {
  SceneState& s = St();
  s.inFrame = true;
  Time::Advance(realDelta);

  std::vector<Handle>& starts = s.startScratch;
  starts.swap(s.pendingStart);
  for (Handle h : starts) {
    Component* c = ResolveComponent(h);
    if (!c) continue;
    c->startQueued_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->Start();
    }
  }
  starts.clear();

  // The lists' flags already tell the live ones: only the start is left to ask.
  if (s.skipIdle)
    s.updates.Run([](Component* c) {
      if (c->started_) c->Update();
    });
  else
    s.updates.RunAll([](Component* c) {
      if (c && c->live_ && c->started_) c->Update();
    });
  Routines::Tick();
  s.lateUpdates.Run([](Component* c) {
    if (c->started_) c->LateUpdate();
  });
  FlushDestroyed();
  s.inFrame = false;
}

void Scene::SendApplicationPause(bool paused) {
  for (const Bucket* bucket : St().bucketList)
    for (size_t i = 0; i < bucket->size(); ++i)
      if ((*bucket)[i]->live_) (*bucket)[i]->OnApplicationPause(paused);
}

void Scene::Teardown() {
  SceneState& s = St();
  for (GameObject* root : std::vector<GameObject*>(s.roots)) QueueDestroy(root);
  FlushDestroyed();
  Routines::StopAll();
  s.pendingStart.clear();
  // Run after the destruction, so class-level state written by OnDestroy is cleared as well; the
  // hooks stay registered for the next teardown.
  for (auto hook : s.resetHooks) hook();
  Time::Reset();
}

bool Scene::AddResetHook(void (*hook)()) {
  St().resetHooks.push_back(hook);
  return true;
}
