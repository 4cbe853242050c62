/*
 * Turns the saved choices into the look of the held gun and the range and speed of its bullets,
 * and fires them. Init dresses the accessories and then the gun, at start and on each GrantReward
 * notification, while UpgradeGun reruns SetGun alone. Attack hands the revolver a callback that
 * leads to SpawnBullet, which takes a bullet from the pool and launches it. Range and speed are
 * each a default, rewritten by SetGun, plus an addition, grown by AddProp, so either part can
 * change without losing the other.
 */
#include "game/weapons/Gun.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/ItemPoolManager.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/PropType.h"
#include "game/level/GameManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Catalogue.h"
#include "game/weapons/Clock.h"
#include "game/weapons/Glove.h"
#include "game/weapons/GunBody.h"
#include "game/weapons/Hand.h"
#include "game/weapons/Revolver.h"

using namespace engine;

namespace {

constexpr float skinRangeCoeff = 1.3f;
constexpr float rangeGateFactor = 0.05f;
constexpr float speedGateFactor = 0.01f;

// Puts the saved accessory on its model. An accessory taken off is not undressed: the model
// keeps what it showed.
template <class Data>
void Dress(int savedId, int& field, const std::vector<Data>& list, BodyPart* model,
           std::string_view listName) {
    field = savedId;
    if (savedId == -1) {
        return;
    }
    // The field ends up holding a list index rather than the saved id: with five records a saved 7
    // becomes 4. An empty list leaves -1, the same as none worn.
    field = Catalogue::Index(savedId, static_cast<int>(list.size()), listName);
    if (field < 0) {
        return;
    }
    if (!model) {
        Log::Warning("Gun: no model to wear " + std::string(listName) + " record " +
                     std::to_string(field));
        return;
    }
    model->SetMat(list[field].material);
    model->GetGameObject().SetActive(true);
}

}  // namespace

void Gun::Start() {
    Init(std::nullopt);
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::UpgradeGun, Observer::CallBackObserver(this, &Gun::OnUpgradeGun));
    hub.AddObserver(ObserverKey::GrantReward, Observer::CallBackObserver(this, &Gun::Init));
}

void Gun::OnDestroy() {
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::UpgradeGun,
                       Observer::CallBackObserver(this, &Gun::OnUpgradeGun));
    hub.RemoveObserver(ObserverKey::GrantReward, Observer::CallBackObserver(this, &Gun::Init));
}

void Gun::Init(ObserverData) {
    SetHand();
    SetGlove();
    SetClock();
    SetGun();
}

void Gun::OnUpgradeGun(ObserverData) {
    SetGun();
}

void Gun::SetGun() {
    for (const Ref<GunBody>& model : guns) {
        if (GunBody* body = model.Get()) {
            body->GetGameObject().SetActive(false);
        }
    }
    const GameManager& game = GameManager::Instance();
    // A negative saved id counts as gun 0, since Index would return -1 for it.
    const int modelIndex = Catalogue::Index(std::max(Prefs::SAVEGUNID(), 0),
                                            static_cast<int>(guns.size()), "Gun.guns");
    // Looked up from the clamped model index, not the saved id: with five models and four records,
    // a saved 9 takes model 4 and record 3.
    const int dataIndex =
        Catalogue::Index(modelIndex, static_cast<int>(game.listGunData.size()), "listGunData");
    if (modelIndex < 0 || dataIndex < 0 || !guns[modelIndex]) {
        Log::Error("Gun '" + GetGameObject().Name() + "' has no model or record for gun " +
                   std::to_string(Prefs::SAVEGUNID()));
        return;
    }
    gunID = modelIndex;
    currentGunBody = guns[gunID];
    if (Revolver* cylinder = revolver.Get()) {
        cylinder->Init(currentGunBody.Get());
    } else {
        Log::Warning("Gun '" + GetGameObject().Name() + "' has no revolver");
    }
    currentSkin = Prefs::GET_SKIN(gunID);
    expCoeff = currentSkin == 1 ? skinRangeCoeff : 1.f;
    currentGunBody->GetGameObject().SetActive(true);
    currentGunBody->SetMaterial(currentSkin);

    constexpr float AccessoryData::*range = &AccessoryData::bulletDistance;
    const float accessoryRange =
        Catalogue::WornBonus(game.listGloveData, Prefs::SAVEGLOVEID(), range, "listGloveData") +
        Catalogue::WornBonus(game.listTattooData, Prefs::SAVETATTOOID(), range, "listTattooData") +
        Catalogue::WornBonus(game.listClockData, Prefs::SAVECLOCKID(), range, "listClockData");
    const GunData& data = game.listGunData[dataIndex];
    // The skin scales catalogue and accessory range but not what gates added: 10 plus 2 with the
    // skin gives 15.6, and a bulletDistanceAdd of 0.5 then makes 16.1.
    defaultBulletDistance = expCoeff * (data.bulletDistance + accessoryRange);
    defaultBulletSpeed = data.bulletSpeed;
    bulletDistance = defaultBulletDistance + bulletDistanceAdd;
    bulletSpeed = defaultBulletSpeed + bulletSpeedAdd;
}

// A gun inactive in the hierarchy skips its accessories, leaving ids and models as they were.
// SetGlove and SetClock do the same; SetGun has no such check.
void Gun::SetHand() {
    if (GetGameObject().ActiveInHierarchy()) {
        Dress(Prefs::SAVETATTOOID(), tattoID, GameManager::Instance().listTattooData, hand.Get(),
              "listTattooData");
    }
}

void Gun::SetGlove() {
    if (GetGameObject().ActiveInHierarchy()) {
        Dress(Prefs::SAVEGLOVEID(), gloveID, GameManager::Instance().listGloveData, glove.Get(),
              "listGloveData");
    }
}

void Gun::SetClock() {
    if (GetGameObject().ActiveInHierarchy()) {
        Dress(Prefs::SAVECLOCKID(), clockID, GameManager::Instance().listClockData, clock.Get(),
              "listClockData");
    }
}

void Gun::Attack(float attackSpeed) {
    // A fire rate driven to zero or below has no period: the gun holds fire until it recovers.
    if (!GetGameObject().ActiveInHierarchy() || !(attackSpeed > 0.f)) {
        return;
    }
    // At 4 attacks per second the period is 0.25 s. The tilt takes an eighth of it and the return
    // a quarter, so both are over after about 0.094 s, well before the next attack.
    const float duration = 1.f / attackSpeed;
    Transform* body = &GetTransform();
    Tween::LocalRotate(*body, glm::vec3(0.f, 0.f, 10.f), duration * 0.125f)
        .SetEase(Ease::OutExpo)
        .OnComplete(
            [body, duration] { Tween::LocalRotate(*body, glm::vec3(0.f), duration * 0.25f); });
    if (Revolver* cylinder = revolver.Get()) {
        // Range and speed are read when this callback runs, so a gate passed between the attack
        // and the spawn still counts.
        cylinder->Shoot(duration, [this](float dame, float totalDame, int childCount) {
            SpawnBullet(dame, totalDame, childCount);
        });
    }
}

void Gun::SpawnBullet(float dame, float totalDame, int childCount) {
    ItemPoolManager* pool = bulletPool.Get();
    ItemPool* taken = pool ? pool->GetPrefabInstance() : nullptr;
    // Casting nullptr gives nullptr, so the one check below covers a missing pool, a pool that
    // gave nothing and an item of another type; the last is handed back.
    auto* bullet = dynamic_cast<Bullet*>(taken);
    if (!bullet) {
        Log::Error("Gun '" + GetGameObject().Name() + "' got no bullet from its pool");
        if (taken) {
            taken->ReturnToPool();
        }
        return;
    }
    GunBody* body = currentGunBody.Get();
    Transform* muzzle = &GetTransform();
    // The bounds guard the array of three points. Outside them, or with no body or no point set,
    // the bullet starts at the gun's own position.
    if (body && childCount >= 0 && childCount <= 2) {
        const Ref<Transform>* points[] = {&body->spawnPoint, &body->spawnPointChildren1,
                                          &body->spawnPointChildren2};
        if (Transform* point = points[childCount]->Get()) {
            muzzle = point;
        }
    }
    Transform& placed = bullet->GetTransform();
    placed.SetPosition(muzzle->Position());
    // The flight does not follow this rotation: Bullet moves along world +Z whatever its angles.
    placed.SetEulerAngles(glm::vec3(0.f, -90.f, 0.f));
    bullet->SetDame(dame, totalDame, childCount);
    bullet->SetDistane(bulletDistance);
    bullet->SetSpeed(bulletSpeed);
    bullet->Fly();
}

void Gun::AddBullet(int number, float dame) {
    if (Revolver* cylinder = revolver.Get()) {
        cylinder->AddBullet(number, dame, 0);
    }
}

void Gun::AddCapacity(int capacity) {
    if (Revolver* cylinder = revolver.Get()) {
        cylinder->AddCapacity(capacity, 1);
    }
}

void Gun::AddProp(float value, PropType type) {
    switch (type) {
        case PropType::BULLETSPEED:
            // A value of 10 adds 0.1 to the speed. Only the addition accumulates; the default
            // stays untouched, so SetGun can rebuild the sum for another gun.
            bulletSpeedAdd += value * speedGateFactor;
            bulletSpeed = defaultBulletSpeed + bulletSpeedAdd;
            break;
        case PropType::RANGE:
            // A value of 10 adds 0.5 to the range, with no skin factor applied.
            bulletDistanceAdd += value * rangeGateFactor;
            bulletDistance = defaultBulletDistance + bulletDistanceAdd;
            break;
        default:
            break;
    }
}
