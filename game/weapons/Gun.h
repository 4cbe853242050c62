#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Observer.h"
#include "game/level/RunnerGun.h"

class Clock;
class Glove;
class GunBody;
class Hand;
class ItemPoolManager;
class Revolver;

// The weapon in the player's hand: dresses itself from the saved choices, turns the catalogue
// into the range and speed of its bullets and, on every attack, fires its cylinder's top
// chamber.
class Gun : public RunnerGun {
public:
    float bulletDistance = 3.f;
    float bulletSpeed = 10.f;
    float defaultBulletDistance = 3.f;
    float defaultBulletSpeed = 10.f;
    // Collected from gates in this level; kept across gun changes.
    float bulletDistanceAdd = 0.f;
    float bulletSpeedAdd = 0.f;
    // 1.3 while the gun in use wears its skin.
    float expCoeff = 1.f;
    engine::Ref<ItemPoolManager> bulletPool;
    engine::Ref<Revolver> revolver;
    // One model per catalogue gun, in gun-id order.
    std::vector<engine::Ref<GunBody>> guns;
    engine::Ref<Hand> hand;
    engine::Ref<Glove> glove;
    engine::Ref<Clock> clock;
    engine::Ref<GunBody> currentGunBody;
    int gunID = 0;
    // -1: none worn.
    int tattoID = -1;
    int gloveID = -1;
    int clockID = -1;
    int currentSkin = 0;

    void Init(ObserverData data);
    void OnUpgradeGun(ObserverData data);
    void SetGun();
    void SetHand();
    void SetGlove();
    void SetClock();
    // attackSpeed: attacks per second.
    void Attack(float attackSpeed) override;
    // Only the chamber's own cartridge (childCount 0) carries totalDame into its bullet.
    void SpawnBullet(float dame, float totalDame, int childCount);
    void AddBullet(int number, float dame) override;
    void AddCapacity(int capacity) override;
    // Range and bullet-speed gates; the player keeps fire rate itself.
    void AddProp(float value, PropType type) override;

protected:
    void Start() override;
    void OnDestroy() override;
};
