#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

class Bullet;
class Character;
class ItemPoolManager;
namespace engine {
class ParticleSystem;
class Template;
class Text;
}  // namespace engine

// A world for track objects: a sound manager whose effects land in the recording output, and
// the bullets and the runner that hit targets.
class TrackTest : public ::testing::Test {
protected:
    TrackTest();
    ~TrackTest() override;

    // T on a new object; `wire` sets its fields before it wakes. Its start step runs in the
    // next frame.
    template <class T>
    T& Make(const std::string& name, const std::function<void(T&)>& wire = {}) {
        engine::GameObject& object = engine::GameObject::Create(name);
        engine::World::BuildScope scope(world);
        T& made = object.AddComponent<T>();
        if (wire) {
            wire(made);
        }
        return made;
    }

    // A bullet in flight on the "Bullet" layer, out of everything's way.
    Bullet& Shoot(float dame, const glm::vec3& position = {100.f, 0.f, 0.f});
    // The player's object on the "Player" layer. Its character stays switched off, so it
    // neither runs nor needs the catalogues; gates only call into it.
    Character& Runner();

    // A number on a gate: a text under the world-space canvas the gates' labels share.
    engine::Text& Label(const std::string& name);

    // The block of a gate, wooden and chained, both hidden as the gate templates have them.
    template <class Gate>
    void WireBlock(Gate& gate) {
        gate.woodObject = Hidden("Wood");
        gate.woodCountText = Label("WoodCount");
        gate.lockObject = Hidden("Lock");
        gate.lockCountText = Label("LockCount");
    }

    // The panel and sign of a gate with their three materials each.
    template <class Gate>
    void WireSign(Gate& gate) {
        gate.propRenderer =
            engine::GameObject::Create("Panel").AddComponent<engine::MeshRenderer>();
        gate.tambien = engine::GameObject::Create("Sign").AddComponent<engine::MeshRenderer>();
        gate.positiveMat = positiveMat;
        gate.negativeMat = negativeMat;
        gate.greyMat = greyMat;
        gate.tambienXanh = tambienXanh;
        gate.tambienDo = tambienDo;
        gate.tambienXam = tambienXam;
    }

    void Frames(int count = 1);
    // One frame, then the effect sounds started since the last call, in order.
    std::vector<std::string> TakeSounds();

    engine::World world;
    // The effect manager's bursts and its pool of bullet holes.
    engine::Ref<engine::ParticleSystem> disappearEffect;
    engine::Ref<engine::ParticleSystem> greyDirtEffect;
    engine::Ref<engine::ParticleSystem> moneyPackEffect;
    engine::Ref<ItemPoolManager> decalPool;
    std::shared_ptr<engine::Material> positiveMat = Mat("Positive");
    std::shared_ptr<engine::Material> negativeMat = Mat("Negative");
    std::shared_ptr<engine::Material> greyMat = Mat("Grey");
    std::shared_ptr<engine::Material> tambienXanh = Mat("Xanh");
    std::shared_ptr<engine::Material> tambienDo = Mat("Do");
    std::shared_ptr<engine::Material> tambienXam = Mat("Xam");

private:
    void MakeSounds();
    void MakeEffects();

    std::unique_ptr<engine::Template> decalTemplate;

    static std::shared_ptr<engine::Material> Mat(const char* name) {
        return std::make_shared<engine::Material>(name);
    }
    engine::GameObject& Hidden(const char* name);

    engine::Ref<engine::Transform> labels;
    std::size_t soundsSeen = 0;
};
