#pragma once

namespace engine {
class PreferenceStore;
}

// The ranges the game's stored values can sensibly hold. A save edited by hand (or damaged)
// can hold a level of 0, -5 or 2147483647, which the level flow would show as "Level -7" or
// overflow at the next level end, or a capacity of 3e38, which no revolver can be built with.
// Check() brings every stored value back into its range, with one line each, before the game
// reads any of them.
// The file as it was read is kept aside before any value of it changes.
class StoredRanges {
public:
    // The highest level; the level end never stores more, so what is saved loads unchanged.
    static constexpr int kMaxLevel = 1'000'000;

    static void Check(engine::PreferenceStore& store);
};
