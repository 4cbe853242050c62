/*
 * Compares the entries present in the preference store with a table of allowed ranges. A missing
 * key is passed over, so the getters' defaults still apply, and a value within its range is left
 * untouched. Any other is logged and written back under the same key. The setters do not consult
 * this table, so a new limit here acts only when Check runs.
 */
#include "game/core/StoredRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/io/Log.h"
#include "engine/io/PreferenceStore.h"
#include "game/core/NumberFormat.h"
#include "game/core/StringConst.h"

using namespace engine;

namespace {

// Bounds are doubles because they are compared with stored ints and floats alike, and a double
// holds both exactly. Both ends belong to the range.
struct Range {
    const std::string& key;
    double min;
    double max;
};

// Far beyond what play reaches, yet far enough from the ends of an int that the counters'
// sums and the level's next value cannot overflow.
constexpr double kMaxSteps = 10'000;
// Two values at this bound add up to 2,000,000,000, still below the int maximum of 2,147,483,647.
constexpr double kMaxCount = 1'000'000'000;
constexpr double kMaxId = 10'000;

// The size has to match the rows: `key` is a reference, so a row left out would not compile.
const std::array<Range, 23> kRanges{{
    {StringConst::SAVELEVEL, 1, StoredRanges::kMaxLevel},
    {StringConst::SAVETICKET, 0, kMaxCount},
    {StringConst::SAVEMONEY, -kMaxCount, kMaxCount},
    {StringConst::SAVEPOWER, -kMaxSteps, kMaxSteps},
    // The revolver is built with one cartridge per capacity level.
    {StringConst::SAVECAPACITY, 0, 100},
    {StringConst::SAVEFIRERATE, -kMaxSteps, kMaxSteps},
    {StringConst::SAVEINCOME, -kMaxSteps, kMaxSteps},
    {StringConst::SAVEPOWERPROCESS, 0, kMaxSteps},
    {StringConst::SAVECAPACITYPROCESS, 0, kMaxSteps},
    {StringConst::SAVEFIRERATEPROCESS, 0, kMaxSteps},
    {StringConst::SAVEINCOMEPROCESS, 0, kMaxSteps},
    {StringConst::SAVEUPGRADEPROCESS, 0, kMaxSteps},
    {StringConst::SAVEGUNID, 0, kMaxId},
    {StringConst::SAVEGLOVEID, -1, kMaxId},
    {StringConst::SAVETATTOOID, -1, kMaxId},
    {StringConst::SAVECLOCKID, -1, kMaxId},
    {StringConst::SAVEREWARDTYPE, 0, 3},
    {StringConst::SAVEREWARDID, 0, kMaxId},
    {StringConst::SAVEREWARDPROCESS, 0, 100},
    {StringConst::SAVEPLAYLEVELTIME, -kMaxCount, kMaxCount},
    {StringConst::SAVE_SOUND_EFFECT_VOLUME, 0, 1},
    {StringConst::SAVE_MUSIC_VOLUME, 0, 1},
    {StringConst::SAVE_VIDEO_VOLUME, 0, 1},
}};

// Whole numbers in full (2147483647, not 2.147484E+09), others as the game shows them.
std::string ValueText(double value) {
    // The size test comes first because casting a double too large for a long long is undefined;
    // 3e38 stops there and is formatted below.
    if (std::abs(value) < 1e15 && value == static_cast<double>(static_cast<long long>(value))) {
        return std::to_string(static_cast<long long>(value));
    }
    return NumberFormat::General(static_cast<float>(value));
}

}  // namespace

void StoredRanges::Check(PreferenceStore& store) {
    for (const Range& range : kRanges) {
        const auto found = store.Entries().find(range.key);
        if (found == store.Entries().end()) {
            continue;
        }
        const PreferenceStore::Value stored = found->second;
        const double value = std::visit([](auto number) { return double(number); }, stored);
        if (value >= range.min && value <= range.max) {
            continue;
        }
        // The nearest bound is taken: a level of -5 becomes 1, a capacity of 250 becomes 100.
        const double kept = std::clamp(value, range.min, range.max);
        const std::string asRead = store.KeepAsRead();
        Log::Warning("Prefs: stored \"" + range.key + "\" is " + ValueText(value) + ", outside " +
                     ValueText(range.min) + " to " + ValueText(range.max) + "; it becomes " +
                     ValueText(kept) + (asRead.empty() ? "" : "; " + asRead));
        // The entry keeps the type it was stored with. The int cast fits, as no bound is beyond
        // 1,000,000,000 either way.
        if (std::holds_alternative<int>(stored)) {
            store.SetInt(range.key, static_cast<int>(kept));
        } else {
            store.SetFloat(range.key, static_cast<float>(kept));
        }
    }
}
