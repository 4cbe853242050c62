#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/WorldModule.h"

namespace app {

// A fingerprint of where everything is, tick by tick: after every tick it folds the world
// position and rotation of every live transform, in the world's order of objects, into one
// running hash. Two runs that hash alike moved everything alike on every tick; the hashes of
// each tick, when kept, tell the first tick where two runs part.
class TransformHash : public engine::WorldModule {
public:
    void AfterTick() override;

    void KeepEachTick() { keepEach = true; }
    const std::vector<std::uint64_t>& EachTick() const { return eachTick; }
    // "transform hash 0123456789abcdef over 2040 ticks"
    std::string Describe() const;

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
    int ticks = 0;
    bool keepEach = false;
    std::vector<std::uint64_t> eachTick;
};

}  // namespace app
