#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace backend {

// GPU copies of the engine's meshes, made on first use, refreshed when a mesh's geometry
// version moves on, and released when a mesh has not been drawn for a while (its owner has
// most likely let it go).
class MeshCache {
public:
    struct Entry {
        unsigned int vertexArray = 0;
        unsigned int vertexBuffer = 0;
        unsigned int indexBuffer = 0;
        int indexCount = 0;
        std::uint64_t version = 0;
        long lastUsedFrame = 0;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Binds nothing; the entry's vertex array has the instance attributes enabled.
    const Entry& Get(const engine::Mesh& mesh, long frame);
    void ReleaseIdle(long frame, long idleFrames);

private:
    static void Upload(const engine::Mesh& mesh, Entry& entry);
    static void Release(const Entry& entry);

    // By instance id: ids are never reused, so a new mesh at an old address is not mistaken
    // for the old one.
    std::unordered_map<int, Entry> entries;
};

}  // namespace backend
