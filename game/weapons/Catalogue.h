#pragma once

#include <string_view>
#include <vector>

#include "game/core/AccessoryData.h"

// Where saved ids land in the game manager's catalogue lists.
class Catalogue {
public:
    // The record index of a saved id in a list of `count` records: an id past the end takes the
    // last record (a catalogue may shrink between versions). -1 when the id is negative (none
    // worn) or the list is empty; the empty list is logged under `listName`.
    static int Index(int id, int count, std::string_view listName);

    // One bonus of the saved accessory (its damage, range...); 0 when none is worn.
    template <class Data>
    static float WornBonus(const std::vector<Data>& list, int id, float AccessoryData::*bonus,
                           std::string_view listName) {
        const int index = Index(id, static_cast<int>(list.size()), listName);
        return index < 0 ? 0.f : list[index].*bonus;
    }
};
