#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/core/BlockType.h"
#include "game/core/PropType.h"
#include "game/weapons/Target.h"

namespace engine {
class BoxCollider;
class GameObject;
class Material;
class MeshRenderer;
class Text;
}  // namespace engine

// A gate that hands its signed value to the runner as a change of range, bullet speed or fire
// rate. Bullets add their damage to the value; a block in front must be shot away first.
class PropTarget : public Target {
public:
    engine::Ref<engine::Text> propTitleText;
    engine::Ref<engine::Text> propCountText;
    float propValue = 1.f;
    PropType propType{};
    engine::Ref<engine::MeshRenderer> propRenderer;
    std::shared_ptr<engine::Material> positiveMat;
    std::shared_ptr<engine::Material> negativeMat;
    std::shared_ptr<engine::Material> greyMat;
    engine::Ref<engine::GameObject> woodObject;
    engine::Ref<engine::Text> woodCountText;
    engine::Ref<engine::GameObject> lockObject;
    engine::Ref<engine::Text> lockCountText;
    BlockType blockType{};
    // Hits the block still takes; 0 means the gate has no block.
    float blockCount = 0.f;
    engine::Ref<engine::MeshRenderer> tambien;
    std::shared_ptr<engine::Material> tambienXanh;
    std::shared_ptr<engine::Material> tambienDo;
    std::shared_ptr<engine::Material> tambienXam;
    bool isBlock = true;

    engine::BoxCollider* boxCollider();

    void SetTitle();
    void SetCount();
    void SetBlockObject();
    void SetBlockCount(float value);
    void OnCollideBullet(Bullet& bullet) override;
    void OnCollidePlayer(Character& character) override;
    void DiveTarget();

protected:
    void Start() override;

private:
    engine::Ref<engine::BoxCollider> _boxCollider;
};
