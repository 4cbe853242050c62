#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/upgrades/ProcessBar.h"

namespace engine {
class GameObject;
}

// The in-run capacity bar. The stored capacity's whole part is the bullets the revolver holds
// and its fraction the fill; the start icons show the whole part modulo 5 and the end icons one
// more. While a level is played every full bar adds a bullet for this run and announces it on
// "Capacity.In.Game".
class CapacityBar : public ProcessBar {
public:
    // Start graphic for every case but the base capacity of 5.
    engine::Ref<engine::GameObject> bulletStart10;
    // Start graphic of the base capacity 5 with no extra bullet.
    engine::Ref<engine::GameObject> bulletStart5;
    // At least 4 icons at the bar's start and 5 at its end.
    std::vector<engine::Ref<engine::GameObject>> listBulletStart;
    std::vector<engine::Ref<engine::GameObject>> listBulletEnd;

    void SetBulletDisplayStart(int bullet);
    void SetBulletDisplayEnd(int bullet);
    void SetBulletDisplay(int bullet);
    void On100PercentProcessBar() override;

    // Refreshes the fill only; ignores the payload.
    void OnCapacity(ObserverData data);
    // The payload is the checkpoint's capacity count modulo 5.
    void OnCheckPoint(ObserverData data);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void ShowFirst(const std::vector<engine::Ref<engine::GameObject>>& icons, int count,
                          const char* row);
    void ShowCount();

    int capacityInGame = 0;
};
