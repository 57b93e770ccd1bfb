// A board cell: field coordinates, links to its eight neighbours, walls, blocker and jelly, and the
// registry of the current board's slots that every rule walks instead of doing grid arithmetic.
#pragma once

#include <array>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "board/Field.h"
#include "board/Side.h"
#include "board/SlotForChip.h"
#include "board/SlotGravity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BlockInterface;
class Chip;
class Jelly;
class SlotGenerator;
class SlotTeleport;

class Slot : public Component {
 public:
  // Slots by key in the order they were added: rules that walk the board rely on that order.
  class Registry {
   public:
    using Entry = std::pair<std::string, Slot*>;
    Registry();
    // A key that is present already is logged and left as it was.
    void Add(const std::string& key, Slot* slot);
    void Remove(const std::string& key);
    bool ContainsKey(const std::string& key) const { return index_.count(key) > 0; }
    Slot* Get(const std::string& key) const;
    // The slot at a board position, without building its key: the match scans and move search ask this
    // for every cell they look at.
    Slot* At(int x, int y) const;
    void Clear();
    size_t Count() const { return entries_.size(); }
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

   private:
    static constexpr int gridSide = 12;
    // The grid cell a key of the form "x_y" names, or -1 for any other key.
    static int GridCell(const std::string& key);
    std::vector<Entry> entries_;
    size_t offGrid_ = 0;  // entries the grid does not hold; while none, a miss in the grid is final
    std::unordered_map<std::string, size_t> index_;
    std::array<Slot*, gridSide * gridSide> grid_;  // by position, for keys of the form "x_y" on the board
  };

  static inline Registry all;
  // The "Slots" object every slot of the board lives under; null while there is no board.
  static inline Ref<GameObject> folder;
  // The grids SetChip keeps current; the board builder points this at the board's Field.
  static inline Field* field = nullptr;

  bool gravity = true;  // chips may rest in and pass through; false under a blocker
  Jelly* jelly = nullptr;
  BlockInterface* block = nullptr;
  int x = 0;
  int y = 0;
  SideArray<Slot*> nearSlot;  // null where there is no slot or a wall cuts the link
  SideArray<bool> wallMask;   // straight sides only
  SlotForChip* slotForChip = nullptr;
  SlotGravity* slotGravity = nullptr;
  SlotTeleport* slotTeleport = nullptr;
  SlotGenerator* slotGenerator = nullptr;
  bool sugarDropSlot = false;

  std::string key() const { return Key(x, y); }
  Slot* operator[](Side side) const { return nearSlot[side]; }

  void Awake() override;
  void OnDestroy() override;

  static Slot* GetSlot(int x, int y);
  // Looks the neighbour up by object name; used only while linking.
  static Slot* FindNearSlot(int x, int y, Side side);
  // Registers every slot in the scene and links each one to its neighbours; walls come after.
  static void Initialize();
  // Cuts the straight link on `side` and any diagonal whose two straight sides are both walled.
  void SetWall(Side side);

  void SetChip(Chip* c);
  Chip* GetChip() const { return slotForChip ? slotForChip->GetChip() : nullptr; }
  BlockInterface* GetBlock() const { return block; }
  void SetBlock(BlockInterface* b) {
    block = b;
    WakeAround();
  }
  Jelly* GetJelly() const { return jelly; }
  void SetJelly(Jelly* j) { jelly = j; }
  void CrushChip();
  void SetScore(float s);
  // The refill of this cell and the eight around it may have work again (a chip came or went, a blocker
  // changed): their sleeping gravity and generators step from the next frame on.
  void WakeAround() const;
  // Whether the generators' straight falls miss this slot; false without a gravity component.
  bool GetShadow() const { return slotGravity && slotGravity->shadow(); }

  // Writes one grid of the board's Field at this slot's cell; nothing without a Field.
  void WriteField(FieldGrid<int> Field::*grid, int value) const;

 private:
  static std::string Key(int x, int y) { return std::to_string(x) + "_" + std::to_string(y); }
  void Cut(Side side);

  bool linked_ = false;
};
