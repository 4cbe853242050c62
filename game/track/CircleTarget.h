#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/track/ProcessTarget.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Text;
class Transform;
}  // namespace engine

// A ball of coloured pieces with hit points. Hits chip fragments off it, fill its own bar and
// the run's capacity bar; every full bar moves it to the next colour and the third breaks it.
class CircleTarget : public ProcessTarget {
public:
    engine::Ref<engine::Text> propCountText;
    // Hit points left.
    float currentPropCount = 120.f;
    std::vector<engine::Ref<engine::Transform>> listSpherePiece;
    // One per colour class.
    std::vector<std::shared_ptr<engine::Material>> material;
    // The core seen through the cracks.
    engine::Ref<engine::MeshRenderer> insideObject;
    engine::Ref<engine::GameObject> crackedBall;
    engine::Ref<engine::MeshRenderer> wholesomeBall;
    int currentClass = 0;
    // The previous hit, which decides how much a repeated hit of the same damage fills.
    float lastDame = 0.f;
    float lastPercent = 0.f;
    // Growth of repeated strong hits: 1.5, 2 or 3.
    float expo = 0.f;
    bool isReach50 = false;
    // The pieces' resting local positions, recorded at the start step.
    std::vector<glm::vec3> listPosition;
    // The run's capacity as last announced; the share of the capacity bar shrinks as it grows.
    int currentCapacity = 5;
    float moveDistance = 0.03f;
    float radius = 0.15f;

    void OnCapacity(ObserverData data);
    void OnCollideBullet(Bullet& bullet) override;
    void On100PercentProcessBar() override;
    void CollideBulleEffect(float percent);
    void SetTypeObject(bool isCracked);
    void Decrease(float value);
    void Deactive();
    void On50PercentReached();
    void SetMaterial();
    void OnCollidePlayer(Character& character) override;
    void OnCollideClearMapObject() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The fill a hit of damage d adds in class 0; r is d over the hit points before the hit.
    float FillForHit(float d, float r);
    // Where a piece rests between bulges: its recorded place, pushed out once the bar was half
    // full. Bulges start from here so hits in quick succession cannot make the pieces creep.
    glm::vec3 RestPosition(std::size_t index) const;
    void ShowPropCount(int count);

    // The piece whose settling makes the ball whole again.
    std::size_t lastPieceIndex = 0;
    // What propCountText shows, so the text is only rebuilt when it changes.
    int shownPropCount = -1;
};
