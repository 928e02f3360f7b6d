#pragma once

#include "game/model/Currency.h"
#include "game/model/ItemRarity.h"
#include "game/model/NamedEntry.h"

namespace varmo {

class ContentNode;

// The shared part of look items. isBought is not content: the chapter loader sets it from the user record's
// owned bits each time a chapter loads. section groups the items a customization step offers.
struct CosmeticEntry : NamedEntry {
    int section = 0;
    bool isBought = false; // set by the chapter loader, never read from content
    ItemRarity rarity = ItemRarity::Easy;
    Currency currency = Currency::Free;

    // Whether the reader may wear the item: only Crystal items have to be bought.
    bool IsOwned() const { return currency != Currency::Crystal || isBought; }
};

// JSON form: an object with the members of NamedEntry and "section", "rarity", "currency".
void ReadContent(const ContentNode& node, CosmeticEntry& target);

} // namespace varmo
