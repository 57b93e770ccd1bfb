// What a scenario snapshot reports of the game: the session state, every slot, and the board's objects.
#pragma once

#include <nlohmann/json.hpp>

// Every field of the session state, or null without a session.
nlohmann::json SessionJson();
// One object per slot in field coordinates, ordered by x then y.
nlohmann::json CellsJson();
// Components under the board's folder, counted by kind name.
nlohmann::json CountsJson();
// Every key of the key-value store with its value (texts as strings, integers as numbers).
nlohmann::json StoreJson();
// {"count": lives, "timer": the refill timer text}.
nlohmann::json LivesJson();
// The start-up boosters equipped now (SUBoosterButton::bag), in order.
nlohmann::json BagJson();
// Every item's count by id: each id the game uses (0 when not held) and any other id the inventory holds;
// null before the profile is loaded.
nlohmann::json InventoryJson();
// The page shown, or null before the first one.
nlohmann::json PageJson();
// The swaps move search finds now: from, to and potencial each; empty without a session.
nlohmann::json MovesJson();
