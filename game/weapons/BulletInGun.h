#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

// A cartridge of the cylinder, a chamber or one of its child cartridges. It shows its damage as
// a number and a colour; a hidden child is an empty place in the chain.
class BulletInGun : public engine::Behaviour {
public:
    // The case, looked up on the object itself on first use.
    engine::MeshRenderer* MeshRenderer();

    engine::Ref<engine::MeshRenderer> _meshRenderer;
    // The next cartridge of the chain, or none.
    engine::Ref<BulletInGun> BulletChildren;
    engine::Ref<engine::GameObject> Bullet;
    engine::Ref<engine::MeshRenderer> BulletMesh;
    engine::Ref<engine::Text> dameText;
    // Animates a change of damage.
    engine::Ref<engine::GameObject> ReserverdBullet;
    engine::Ref<engine::MeshRenderer> ReserverdBulletMesh;
    engine::Ref<engine::Text> reserverdBulletDameText;
    std::shared_ptr<engine::Material> normalMaterial;
    std::shared_ptr<engine::Material> normalMaterial3;
    std::shared_ptr<engine::Material> highlightMaterial;
    engine::Ref<engine::Transform> startAnimBullet;
    engine::Ref<engine::Transform> endAnimBullet;
    engine::Ref<engine::Transform> startAnimGun;
    engine::Ref<engine::Transform> endAnimGun;
    glm::vec3 startLocalPos{0.f};
    float currentDame = 0.f;

    void SetDame(float value, bool anim);
    float GetDame() const { return currentDame; }
    void OnPower(ObserverData data);
    // The shot animation of a chamber; shootAction runs once it has recoiled.
    void Shoot(float duration, int index, std::function<void()> shootAction);
    // Loads this cartridge's child with its loading animation.
    void ActiveChildren();
    // The child of the loaded chain after this cartridge, or nullptr.
    BulletInGun* LoadedChild() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateDame();
    void OnRecoilOut(float duration);
    void OnRecoilBack();
    static void Show(const engine::Ref<engine::Text>& text, float value);

    // Shots whose recoil has not come out yet, oldest first; reserved so that firing does not
    // allocate.
    std::vector<std::function<void()>> pendingShootActions;
};
