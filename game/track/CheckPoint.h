#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/weapons/Target.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// Counts the capacity the run gains between two checkpoints and loads it into the guns when
// the runner passes through.
class CheckPoint : public Target {
public:
    // Bullet icons; the first currentCapacity are shown.
    std::vector<engine::Ref<engine::GameObject>> listBullet;
    engine::Ref<engine::Text> capacityAddText;
    // The plain cylinder, for a gun that has gained nothing yet.
    engine::Ref<engine::GameObject> image5;
    engine::Ref<engine::GameObject> image10;
    // Capacity gained since the last checkpoint was passed.
    int capacity = 0;
    // The run's capacity modulo a cylinder's five chambers.
    int currentCapacity = 0;

    void OnCapacity(ObserverData data);
    void OnCheckPoint(ObserverData data);
    void SetBulletDisplay();
    void OnCollidePlayer(Character& character) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // What capacityAddText shows, so the text is only rebuilt when the count changes.
    int shownCapacity = -1;
};
