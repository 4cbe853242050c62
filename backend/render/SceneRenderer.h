#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "backend/render/InstanceData.h"
#include "backend/render/MeshCache.h"
#include "backend/render/ViewFrustum.h"

namespace engine {
class PoseHistory;
class Camera;
class Light;
class Mesh;
class RenderScene;
class ParticleModule;
}  // namespace engine

namespace backend {

class GlProgram;
struct FrameStats;

// Draws the world's mesh renderers and particles: one directional light, lambert plus
// ambient. Everything that shares a mesh goes out in one instanced call, particles included
// (a spark is an instance of its mesh like any other); see-through instances follow the solid
// ones, far to near.
class SceneRenderer {
public:
    static std::unique_ptr<SceneRenderer> Create();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Either list may be missing (a world without renderers or particles yet), and the pose
    // history too (everything is then drawn where it is).
    void Draw(const engine::RenderScene* scene, const engine::ParticleModule* particles,
              const engine::PoseHistory* poses, const engine::Camera& camera, float aspect,
              FrameStats& stats);

private:
    struct Batch {
        const engine::Mesh* mesh = nullptr;
        std::vector<InstanceData> instances;
        // Each instance's distance along the view, and the nearest of them.
        std::vector<float> depths;
        float nearest = 0.f;
        long lastUsedFrame = 0;
    };
    // Instances first to first + count of frameInstances, all of one mesh.
    struct Run {
        const engine::Mesh* mesh;
        std::size_t first;
        std::size_t count;
    };
    struct SeeThrough {
        float depth;
        const engine::Mesh* mesh;
        InstanceData instance;
    };

    SceneRenderer(std::unique_ptr<GlProgram> program, unsigned int instanceBuffer);

    void Gather(const engine::RenderScene& scene, const engine::PoseHistory* poses);
    void GatherParticles(const engine::ParticleModule& particles);
    void Add(const engine::Mesh& mesh, const glm::mat4& model, const glm::vec4& colour,
             bool emissive);
    // Without a light, a default sun from above.
    void SetUniforms(const glm::mat4& viewProjection, const engine::Light* light);
    // Whether any of the mesh's bounds, placed by the model matrix, can reach the screen.
    bool InView(const engine::Mesh& mesh, const glm::mat4& model) const;
    // Puts the frame's instances in drawing order into `frameInstances`, one run per mesh.
    void OrderSolid();
    void OrderSeeThrough();
    // One upload a frame, before the first draw, instead of one per batch: a change to a
    // buffer that queued draws read can make a software driver finish those draws first.
    void UploadInstances();
    void DrawRuns(const std::vector<Run>& runs, FrameStats& stats);

    std::unique_ptr<GlProgram> program;
    int viewProjectionUniform;
    int toLightUniform;
    int lightColourUniform;
    int ambientUniform;
    unsigned int instanceBuffer;
    MeshCache meshes;
    std::unordered_map<const engine::Mesh*, Batch> batches;
    std::vector<SeeThrough> seeThrough;
    // Scratch of each frame, kept so a frame allocates nothing once warm.
    std::vector<InstanceData> frameInstances;
    std::vector<Run> solidRuns;
    std::vector<Run> seeThroughRuns;
    std::vector<Batch*> solidOrder;
    std::vector<std::pair<float, std::uint32_t>> solidKeys;
    glm::vec3 cameraPosition{0.f};
    glm::vec3 cameraForward{0.f, 0.f, 1.f};
    ViewFrustum frustum{glm::mat4(1.f)};
    long frame = 0;
};

}  // namespace backend
