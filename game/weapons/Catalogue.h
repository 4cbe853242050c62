#pragma once

#include <string_view>

// Where saved ids land in the game manager's catalogue lists.
class Catalogue {
public:
    // The record index of a saved id in a list of `count` records: an id past the end takes the
    // last record (a catalogue may shrink between versions). -1 when the id is negative (none
    // worn) or the list is empty; the empty list is logged under `listName`.
    static int Index(int id, int count, std::string_view listName);
};
