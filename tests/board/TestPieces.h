// Stand-ins for kinds that later parts bring (blockers, jelly, special pieces), registered as templates so
// the builder's handling of them can be checked now: they record what the builder and the hits do to them.
#pragma once

#include <any>
#include <string>
#include <utility>

#include "board/BlockInterface.h"
#include "board/Chip.h"
#include "board/ContentAssistant.h"
#include "engine/core/GameObject.h"

class ProbeBlocker : public BlockInterface {
 public:
  bool nearCrushable = true;
  int level = -1;  // -1: the builder gave none
  int initialized = 0;
  Slot* slotAtInitialize = nullptr;
  int hits = 0;
  bool lastForce = false;

  void BlockCrush(bool force) override {
    hits++;
    lastForce = force;
  }
  bool CanBeCrushedByNearSlot() override { return nearCrushable; }
  void Initialize() override {
    initialized++;
    slotAtInitialize = slot;
  }
  void SetLevel(int value) override { level = value; }
};

// Counts the "JellyCrush" messages its object receives.
class ProbeJelly : public Component {
 public:
  int crushes = 0;
  void Awake() override { OnMessage("JellyCrush", &ProbeJelly::Crush); }
  void Crush() { crushes++; }
};

// The stand-ins take the place of any real template of that name, so the builder is checked on its own.
inline void RegisterStandIn(ContentAssistant& content, const std::string& name, ContentFactory factory) {
  content.content.erase(name);
  content.Register(name, std::move(factory));
}

inline void RegisterProbeBlockers(ContentAssistant& content) {
  for (const char* name : {"Block", "Weed", "Branch"})
    RegisterStandIn(content, name, [name] {
      GameObject* go = GameObject::Create(name);
      go->tag = name;
      go->AddComponent<ProbeBlocker>();
      return go;
    });
}

inline void RegisterProbeJelly(ContentAssistant& content) {
  for (const char* name : {"SingleLayerJelly", "Jelly"})
    RegisterStandIn(content, name, [name] {
      GameObject* go = GameObject::Create(name);
      go->tag = name;
      go->AddComponent<ProbeJelly>();
      return go;
    });
}
