/*
 * Clamps a saved id to the last record: id 7 in a list of 5 gives 4.
 */
#include "game/weapons/Catalogue.h"

#include <algorithm>
#include <string>

#include "engine/io/Log.h"

int Catalogue::Index(int id, int count, std::string_view listName) {
    if (id < 0) {
        return -1;
    }
    if (count <= 0) {
        engine::Log::Error("Catalogue " + std::string(listName) + " is empty; id " +
                           std::to_string(id) + " has no record");
        return -1;
    }
    return std::min(id, count - 1);
}
