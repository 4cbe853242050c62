#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Observer.h"

class BulletInGun;
class GunBody;
namespace engine {
class Template;
}

// The gun's visible five-chamber cylinder. Capacity loads child cartridges level by level;
// each attack fires the top chamber, one bullet per loaded cartridge, and turns by one chamber.
class Revolver : public engine::Behaviour {
public:
    // Called once per loaded cartridge of the fired chamber: children first, the chamber last.
    using ShootAction = std::function<void(float dame, float totalDame, int childCount)>;

    static constexpr int chamberCount = 5;
    // Degrees the cylinder turns from one chamber to the next.
    static constexpr float chamberAngle = 360.f / chamberCount;

    // Chambers 0 to 4.
    std::vector<engine::Ref<BulletInGun>> ListRevolve;
    // A chamber cartridge with its chain of hidden child cartridges.
    engine::Ref<engine::Template> bulletInGunPrefab;
    engine::Ref<BulletInGun> currentBullet;
    int currentBulletIndex = 0;
    engine::Ref<GunBody> currentGunBody;
    // The saved capacity last applied here.
    float lastCapacity = 0.f;

    void Init(GunBody* gunBody);
    void Shoot(float duration, const ShootAction& action);
    void AddCapacity(int capacity, int depth);
    // depth plays no part: the weakest loaded cartridges are chosen wherever they are.
    void AddBullet(int number, float dame, int depth);
    void OnCapacity(ObserverData data);

protected:
    void OnDestroy() override;

private:
    void AddBulletInGun();
    void Rotate(float duration);
    // Turns to the next chamber once the fired one has recoiled.
    void Advance(float duration);

    bool observingCapacity = false;
    // AddBullet's working list, sized once per cylinder so that a damage gate allocates
    // nothing.
    std::vector<BulletInGun*> candidates;
};
