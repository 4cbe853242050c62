#include "content/data/TrackObjectTypes.h"

#include <algorithm>

namespace content {

const TrackObjectType* TrackObjectTypes::Find(std::string_view name) {
    const auto all = All();
    const auto found = std::find_if(
        all.begin(), all.end(), [name](const TrackObjectType& type) { return type.name == name; });
    return found == all.end() ? nullptr : &*found;
}

const TrackObjectType& TrackObjectTypes::Of(const track::Values& values) {
    const auto all = All();
    const auto found = std::find_if(all.begin(), all.end(), [&values](const TrackObjectType& type) {
        return type.holds(values);
    });
    // A record with no row could never have been read; the registry test holds every
    // alternative of Values to a row.
    return found == all.end() ? all.front() : *found;
}

std::string TrackObjectTypes::KnownNames() {
    std::string known;
    for (const TrackObjectType& type : All()) {
        known += (known.empty() ? "" : ", ") + std::string(type.name);
    }
    return known;
}

}  // namespace content
