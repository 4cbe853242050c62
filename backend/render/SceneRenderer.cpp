#include "backend/render/SceneRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backend/render/FrameStats.h"
#include "backend/render/GlProgram.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleModule.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PoseHistory.h"
#include "engine/render/RenderScene.h"

namespace backend {

namespace {

// Lit per vertex, not per pixel: a software rasteriser pays for every shaded pixel, and shading
// was most of a frame. A flat face has one normal at all its corners, so it comes out the same;
// only the rounds (cylinders, spheres), lit at their corners and blended between, can differ by
// a shade.
constexpr const char* kSceneVertexShader = R"(#version 300 es
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 colour;
layout(location = 7) in float emissive;

uniform mat4 viewProjection;
uniform vec3 toLight;
uniform vec3 lightColour;
uniform vec3 ambient;

out vec4 shade;

void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    // The cofactor matrix turns normals correctly under non-uniform scale without an inverse;
    // the sign keeps them outward when a scale mirrors the mesh.
    vec3 x = model0.xyz;
    vec3 y = model1.xyz;
    vec3 z = model2.xyz;
    mat3 cofactor = mat3(cross(y, z), cross(z, x), cross(x, y));
    vec3 worldNormal = normalize(cofactor * normal) * sign(dot(x, cross(y, z)));
    float diffuse = max(dot(worldNormal, toLight), 0.0);
    vec3 lit = colour.rgb * (ambient + lightColour * diffuse);
    shade = vec4(mix(lit, colour.rgb, emissive), colour.a);
    gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kSceneFragmentShader = R"(#version 300 es
precision mediump float;

in vec4 shade;

out vec4 fragment;

void main() {
    fragment = shade;
}
)";

// Lighting for a world without a light: from above, slightly from the front and the left.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.3f, -1.f, 0.5f));
const glm::vec3 kDefaultAmbient{0.4f, 0.4f, 0.45f};

// Meshes not drawn for this many frames lose their GPU copy.
constexpr long kMeshIdleFrames = 600;

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::Create() {
    auto program = GlProgram::Build("scene", kSceneVertexShader, kSceneFragmentShader);
    if (!program) {
        return nullptr;
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(program), buffer));
}

SceneRenderer::SceneRenderer(std::unique_ptr<GlProgram> builtProgram, unsigned int buffer)
    : program(std::move(builtProgram)),
      viewProjectionUniform(program->Uniform("viewProjection")),
      toLightUniform(program->Uniform("toLight")),
      lightColourUniform(program->Uniform("lightColour")),
      ambientUniform(program->Uniform("ambient")),
      instanceBuffer(buffer) {}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer);
}

void SceneRenderer::Draw(const engine::RenderScene* scene, const engine::ParticleModule* particles,
                         const engine::PoseHistory* poses, const engine::Camera& camera,
                         float aspect, FrameStats& stats) {
    ++frame;
    const glm::mat4 view = engine::PoseHistory::DrawnView(poses, camera);
    const glm::mat4 placement = glm::inverse(view);
    cameraPosition = glm::vec3(placement[3]);
    // The view's third row is the camera's forward, flipped into GL's eye space.
    cameraForward = -glm::vec3(placement[2]);
    const glm::mat4 viewProjection = camera.ProjectionMatrix(aspect) * view;
    frustum = ViewFrustum(viewProjection);
    for (auto& [mesh, batch] : batches) {
        batch.instances.clear();
        batch.depths.clear();
    }
    seeThrough.clear();
    if (scene) {
        Gather(*scene, poses);
    }
    if (particles) {
        GatherParticles(*particles);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The view flips the left-handed world into GL's right-handed eye space, which turns
    // outward faces clockwise on screen.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    program->Use();
    SetUniforms(viewProjection, scene ? scene->MainLight() : nullptr);
    frameInstances.clear();
    solidRuns.clear();
    seeThroughRuns.clear();
    OrderSolid();
    OrderSeeThrough();
    if (!frameInstances.empty()) {
        UploadInstances();
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        DrawRuns(solidRuns, stats);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawRuns(seeThroughRuns, stats);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    std::erase_if(batches, [&](const auto& item) {
        return frame - item.second.lastUsedFrame > kMeshIdleFrames;
    });
    meshes.ReleaseIdle(frame, kMeshIdleFrames);
}

void SceneRenderer::Gather(const engine::RenderScene& scene, const engine::PoseHistory* poses) {
    for (const auto& entry : scene.Renderers()) {
        const engine::MeshRenderer* renderer = entry.Get();
        if (!renderer || !renderer->IsActiveAndEnabled() || !renderer->mesh) {
            continue;
        }
        static const engine::Material kFallback("Default", glm::vec4(1.f));
        const engine::Material& material = renderer->material ? *renderer->material : kFallback;
        Add(*renderer->mesh, engine::PoseHistory::DrawnMatrix(poses, renderer->GetTransform()),
            material.colour, material.emissive);
    }
}

void SceneRenderer::GatherParticles(const engine::ParticleModule& particles) {
    for (const auto& entry : particles.Systems()) {
        const engine::ParticleSystem* system = entry.Get();
        if (!system || !system->IsActiveAndEnabled() || system->ParticleCount() == 0) {
            continue;
        }
        const engine::Mesh& mesh = system->mesh ? *system->mesh : *engine::Mesh::Cube();
        for (const auto& particle : system->Particles()) {
            glm::mat4 model = glm::translate(glm::mat4(1.f), particle.position);
            model = glm::scale(model, glm::vec3(particle.size));
            Add(mesh, model, system->startColour, system->emissive);
        }
    }
}

void SceneRenderer::Add(const engine::Mesh& mesh, const glm::mat4& model, const glm::vec4& colour,
                        bool emissive) {
    // A level lays out its whole track at once; most of it is behind the runner or far ahead.
    if (mesh.TriangleCount() == 0 || !InView(mesh, model)) {
        return;
    }
    const InstanceData instance{model, colour, emissive ? 1.f : 0.f, {}};
    const float depth = glm::dot(glm::vec3(model[3]) - cameraPosition, cameraForward);
    if (colour.a < 1.f) {
        seeThrough.push_back({depth, &mesh, instance});
        return;
    }
    Batch& batch = batches[&mesh];
    batch.mesh = &mesh;
    batch.lastUsedFrame = frame;
    batch.nearest = batch.instances.empty() ? depth : std::min(batch.nearest, depth);
    batch.instances.push_back(instance);
    batch.depths.push_back(depth);
}

bool SceneRenderer::InView(const engine::Mesh& mesh, const glm::mat4& model) const {
    const engine::Mesh::Bounds& bounds = mesh.GetBounds();
    return frustum.MayShow(bounds.Center(), bounds.Extents(), model);
}

void SceneRenderer::SetUniforms(const glm::mat4& viewProjection, const engine::Light* light) {
    glUniformMatrix4fv(viewProjectionUniform, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 toLight = -(light ? light->Direction() : kDefaultLightDirection);
    const glm::vec3 colour = light ? light->colour * light->intensity : glm::vec3(1.f);
    const glm::vec3 ambient = light ? light->ambient : kDefaultAmbient;
    glUniform3fv(toLightUniform, 1, glm::value_ptr(toLight));
    glUniform3fv(lightColourUniform, 1, glm::value_ptr(colour));
    glUniform3fv(ambientUniform, 1, glm::value_ptr(ambient));
}

// Near to far, batch by batch and within each batch, so that the depth test turns away the
// hidden fragments of what comes later (the ground under the track, the track under the
// props) before they are shaded: a software rasteriser pays for every shaded pixel.
void SceneRenderer::OrderSolid() {
    solidOrder.clear();
    for (auto& [mesh, batch] : batches) {
        if (!batch.instances.empty()) {
            solidOrder.push_back(&batch);
        }
    }
    std::sort(solidOrder.begin(), solidOrder.end(),
              [](const Batch* a, const Batch* b) { return a->nearest < b->nearest; });
    for (const Batch* batch : solidOrder) {
        solidKeys.clear();
        for (std::size_t i = 0; i < batch->instances.size(); ++i) {
            solidKeys.push_back({batch->depths[i], static_cast<std::uint32_t>(i)});
        }
        std::sort(solidKeys.begin(), solidKeys.end());
        solidRuns.push_back({batch->mesh, frameInstances.size(), solidKeys.size()});
        for (const auto& [depth, index] : solidKeys) {
            frameInstances.push_back(batch->instances[index]);
        }
    }
}

// Far to near, in runs of the same mesh: each run is one instanced call.
void SceneRenderer::OrderSeeThrough() {
    std::stable_sort(seeThrough.begin(), seeThrough.end(),
                     [](const SeeThrough& a, const SeeThrough& b) { return a.depth > b.depth; });
    for (const SeeThrough& item : seeThrough) {
        if (seeThroughRuns.empty() || seeThroughRuns.back().mesh != item.mesh) {
            seeThroughRuns.push_back({item.mesh, frameInstances.size(), 0});
        }
        ++seeThroughRuns.back().count;
        frameInstances.push_back(item.instance);
    }
}

void SceneRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each time, so the driver never waits for last frame's draws to finish.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frameInstances.size() * sizeof(InstanceData)),
                 frameInstances.data(), GL_STREAM_DRAW);
}

void SceneRenderer::DrawRuns(const std::vector<Run>& runs, FrameStats& stats) {
    for (const Run& run : runs) {
        const MeshCache::Entry& gpu = meshes.Get(*run.mesh, frame);
        glBindVertexArray(gpu.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        InstanceData::PointAttributes(run.first);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(run.count));
        ++stats.drawCalls;
        stats.instances += static_cast<int>(run.count);
        stats.triangles += gpu.indexCount / 3 * static_cast<int>(run.count);
    }
}

}  // namespace backend
