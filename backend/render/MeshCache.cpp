/*
 * Gives each mesh instance id one entry of GL objects and reuses it between draws. Get creates the
 * objects and the attribute layout once, has Upload fill the buffers when the versions differ, and
 * stamps the entry with the caller's frame. ReleaseIdle compares those stamps with its own frame
 * argument, so both need the same counter.
 */
#include "backend/render/MeshCache.h"

#include <GLES3/gl3.h>

#include "backend/render/InstanceData.h"
#include "engine/render/Mesh.h"

namespace backend {

MeshCache::~MeshCache() {
    for (auto& [id, entry] : entries) {
        Release(entry);
    }
}

const MeshCache::Entry& MeshCache::Get(const engine::Mesh& mesh, long frame) {
    // The map is node-based, so a returned reference survives later insertions but not the erasure
    // of its entry in ReleaseIdle.
    auto [it, isNew] = entries.try_emplace(mesh.GetInstanceID());
    Entry& entry = it->second;
    if (isNew) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glEnableVertexAttribArray(InstanceData::kPosition);
        glVertexAttribPointer(InstanceData::kPosition, 3, GL_FLOAT, GL_FALSE,
                              sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, position)));
        glEnableVertexAttribArray(InstanceData::kNormal);
        glVertexAttribPointer(InstanceData::kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                              reinterpret_cast<const void*>(offsetof(engine::Vertex, normal)));
        // This binding is recorded in the bound vertex array, so it has to come before the unbind
        // below; Upload relies on it to reach the index buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
        InstanceData::EnableAttributes();
        glBindVertexArray(0);
    }
    // A fresh entry has version 0, which a mesh's own version could equal, so isNew forces the
    // first upload.
    if (isNew || entry.version != mesh.Version()) {
        Upload(mesh, entry);
    }
    entry.lastUsedFrame = frame;
    return entry;
}

void MeshCache::ReleaseIdle(long frame, long idleFrames) {
    std::erase_if(entries, [&](auto& item) {
        // With idleFrames 600, an entry last used in frame 100 stays at frame 700 and goes at 701.
        if (frame - item.second.lastUsedFrame <= idleFrames) {
            return false;
        }
        Release(item.second);
        return true;
    });
}

void MeshCache::Upload(const engine::Mesh& mesh, Entry& entry) {
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(engine::Vertex)),
                 mesh.Vertices().data(), GL_STATIC_DRAW);
    // The element buffer is part of the vertex array's state, so it is filled through it.
    glBindVertexArray(entry.vertexArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    entry.indexCount = static_cast<int>(mesh.Indices().size());
    entry.version = mesh.Version();
}

void MeshCache::Release(const Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
}

}  // namespace backend
