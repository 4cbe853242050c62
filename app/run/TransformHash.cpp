/*
 * Hashes the poses of the world's live objects after a tick. AfterTick folds seven floats per
 * object into a hash of that tick, mixes it into the running value and keeps it if asked; Describe
 * prints the running value.
 */
#include "app/run/TransformHash.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace app {

namespace {

// FNV-1a over the bits of each float: a position that differs in its last bit differs here.
void Fold(std::uint64_t& hash, const float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int byte = 0; byte < 4; ++byte) {
            // Shifting takes the lowest byte first on any machine, whatever its byte order.
            hash ^= (bits >> (8 * byte)) & 0xffu;
            hash *= 0x100000001b3ull;
        }
    }
}

}  // namespace

void TransformHash::AfterTick() {
    // Starts afresh from the same basis, so a tick's kept hash does not carry differences over
    // from earlier ticks.
    std::uint64_t tick = 0xcbf29ce484222325ull;
    for (const auto& object : engine::World::Current().Objects()) {
        if (!object->IsAlive()) {
            continue;
        }
        const engine::Transform& transform = object->GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::quat rotation = transform.Rotation();
        const float pose[] = {position.x, position.y, position.z, rotation.w,
                              rotation.x, rotation.y, rotation.z};
        Fold(tick, pose, std::size(pose));
    }
    value = (value ^ tick) * 0x100000001b3ull;
    ++ticks;
    if (keepEach) {
        eachTick.push_back(tick);
    }
}

std::string TransformHash::Describe() const {
    char text[80];
    std::snprintf(text, sizeof text, "transform hash %016" PRIx64 " over %d ticks", value, ticks);
    return text;
}

}  // namespace app
