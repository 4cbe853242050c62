#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/BlockType.h"
#include "game/weapons/Target.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class MeshRenderer;
class Text;
}  // namespace engine

// A gate that pays its signed amount when the runner passes: coins fly to the money counter,
// which counts up to the new stored money. Bullets raise the amount by a tenth of their damage.
class MoneyTarget : public Target {
public:
    engine::Ref<engine::Text> moneyCountText;
    float moneyCount = 0.f;
    engine::Ref<engine::GameObject> woodObject;
    engine::Ref<engine::Text> woodCountText;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Text> lockCountText;
    engine::Ref<engine::MeshRenderer> propRenderer;
    std::shared_ptr<engine::Material> positiveMat;
    std::shared_ptr<engine::Material> negativeMat;
    std::shared_ptr<engine::Material> greyMat;
    engine::Ref<engine::MeshRenderer> tambien;
    std::shared_ptr<engine::Material> tambienXanh;
    std::shared_ptr<engine::Material> tambienDo;
    std::shared_ptr<engine::Material> tambienXam;
    BlockType blockType{};
    // Hits the block still takes; 0 means the gate has no block.
    float blockCount = 0.f;
    bool isBlock = true;

    engine::BoxCollider* boxCollider();

    void SetCount();
    void SetBlockObject();
    void SetBlockCount(float value);
    void OnCollideBullet(Bullet& bullet) override;
    void OnCollidePlayer(Character& character) override;
    // Where the coin burst starts: the gate on screen, in canvas units from the lower-left
    // corner of the coins' layer.
    glm::vec2 ScreenPointWithAnchor() const;
    void AddMoney(float add);
    void DiveTarget();

protected:
    void Start() override;

private:
    engine::Ref<engine::BoxCollider> _boxCollider;
};
