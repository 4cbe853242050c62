/*
 * Keeps the runner moving, firing and reacting to gates. Init turns the saved gun, accessories and
 * bonus into `defaultFireRate` and `fireRate`; while `isPlaying` is set, Update advances the
 * object and calls Attack each frame, and `isAttackCountDown` thins those calls to the cadence.
 * Gates change the same `fireRate` through AddProp, or are passed on to the shown guns. Init reads
 * the GameManager's catalogues, so they have to be filled before Start runs.
 */
#include "game/level/Character.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace {

// The worn item's record of a catalogue, or nullptr when none is worn; an id past the end
// (a catalogue that shrank between versions) takes the last record.
template <class Record>
const Record* Worn(const std::vector<Record>& list, int id) {
    // An id of 5 in a list of three gives record 2; a negative id other than -1 gives record 0.
    if (id == -1 || list.empty()) {
        return nullptr;
    }
    return &list[static_cast<std::size_t>(std::clamp(id, 0, static_cast<int>(list.size()) - 1))];
}

template <class Record>
float WornFireRate(const std::vector<Record>& list, int id) {
    const Record* record = Worn(list, id);
    return record ? record->fireRate : 0.f;
}

// Guns whose object is shown, in list order: only those take the gates' effects.
template <class Action>
void ForShownGuns(const std::vector<Ref<RunnerGun>>& guns, Action&& action) {
    for (const Ref<RunnerGun>& ref : guns) {
        if (RunnerGun* gun = ref.Get(); gun && gun->GetGameObject().ActiveInHierarchy()) {
            action(*gun);
        }
    }
}

}  // namespace

CharacterController* Character::characterController() {
    if (!_characterController) {
        _characterController = GetComponent<CharacterController>();
    }
    return _characterController.Get();
}

Rigidbody* Character::rgBody() {
    if (!_rgBody) {
        _rgBody = GetComponent<Rigidbody>();
    }
    return _rgBody.Get();
}

void Character::Start() {
    Init();
    Observer& hub = Observer::Instance();
    hub.AddObserver(ObserverKey::DoubleGun,
                    Observer::CallBackObserver(this, &Character::OnDoubleGun));
    hub.AddObserver(ObserverKey::UpgradeGun,
                    Observer::CallBackObserver(this, &Character::OnUpgradeGun));
}

void Character::OnDestroy() {
    Observer& hub = Observer::Instance();
    hub.RemoveObserver(ObserverKey::DoubleGun,
                       Observer::CallBackObserver(this, &Character::OnDoubleGun));
    hub.RemoveObserver(ObserverKey::UpgradeGun,
                       Observer::CallBackObserver(this, &Character::OnUpgradeGun));
}

void Character::Init() {
    const GameManager& game = GameManager::Instance();
    const auto& gunList = game.listGunData;
    if (gunList.empty()) {
        Log::Error("Character: the gun catalogue is empty");
    }
    // The smaller of the stored id and the last index; a negative result is raised to 0 below
    // before it indexes the list.
    const int gunId = std::min(Prefs::SAVEGUNID(), static_cast<int>(gunList.size()) - 1);
    const float gunRate =
        gunList.empty() ? 0.f : gunList[static_cast<std::size_t>(std::max(gunId, 0))].fireRate;
    const float accessories = WornFireRate(game.listGloveData, Prefs::SAVEGLOVEID()) +
                              WornFireRate(game.listTattooData, Prefs::SAVETATTOOID()) +
                              WornFireRate(game.listClockData, Prefs::SAVECLOCKID());
    // A saved bonus of 0, a gun rate of 4 and accessories adding 1 give 5 * 0.1 + 1.5 = 2 attacks
    // a second. `fireRateAdd` goes on top, so gates already taken still count after a gun upgrade.
    const float rate = Prefs::SAVEFIRERATE() + ((gunRate + accessories) * 0.1f + 1.5f);
    fireRate = fireRateAdd + rate;
    defaultFireRate = rate;
    if (Prefs::GET_SKIN(gunId) == 1) {
        defaultFireRate *= 1.3f;
    }
}

void Character::OnUpgradeGun(ObserverData) {
    Init();
}

void Character::OnDoubleGun(ObserverData) {
    if (guns.size() < 2 || !guns[0] || !guns[1]) {
        Log::Warning("Character: the double gun needs two guns");
        return;
    }
    guns[0]->GetTransform().SetLocalPosition({0.f, 0.f, 0.1f});
    guns[1]->GetTransform().SetLocalPosition({0.f, 0.f, -0.1f});
    guns[1]->GetGameObject().SetActive(true);
}

void Character::Move(const glm::vec3& move) {
    if (CharacterController* controller = characterController()) {
        // The drag is a distance already, so it is scaled by the fixed step and not by the frame
        // time, which would make the shift depend on the frame rate.
        controller->Move(move * leftRightSpeed * Time::fixedDeltaTime);
    }
}

void Character::Update() {
    if (!isPlaying) {
        return;
    }
    Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() +
                          glm::vec3(0.f, 0.f, 1.f) * straightSpeed * Time::deltaTime);
    Attack();
}

void Character::Attack() {
    // A fire rate driven to zero or below by negative gates holds fire until a gate lifts it.
    if (isAttackCountDown || fireRate <= 0.f) {
        return;
    }
    isAttackCountDown = true;
    StartRoutine(IEAttack());
    StartRoutine(IECountdownAttack(fireRate));
}

Routine Character::IEAttack() {
    if (!guns.empty() && guns[0]) {
        guns[0]->Attack(fireRate);
    }
    if (fireRate <= 0.f) {
        co_return;
    }
    // Half the interval, so two guns alternate evenly: at 2 attacks a second the second gun fires
    // 0.25 s after the first, and the next round starts at 0.5 s.
    co_await WaitForSeconds{1.f / (2.f * fireRate)};
    if (guns.size() > 1 && guns[1]) {
        guns[1]->Attack(fireRate);
    }
}

// Takes the rate by value, so a gate passed during the wait changes the next round's countdown and
// not this one.
Routine Character::IECountdownAttack(float attackSpeed) {
    co_await WaitForSeconds{1.f / attackSpeed};
    isAttackCountDown = false;
}

Routine Character::IEForceAdded() {
    co_await WaitForSeconds{0.5f};
    forceAdded = false;
}

void Character::AddProp(float value, PropType type) {
    if (type == PropType::FIRERATE) {
        // One gate adds at most 0.5: a value of 20 gives 0.2, one of 80 gives 0.5. Negative values
        // have no floor, so the rate can drop to zero or below, where Attack holds fire.
        fireRateAdd += std::min(value * 0.01f, 0.5f);
        fireRate = std::min(fireRateAdd + defaultFireRate, 30.f);
        return;
    }
    ForShownGuns(guns, [&](RunnerGun& gun) { gun.AddProp(value, type); });
}

void Character::AddBullet(int number, float dame) {
    ForShownGuns(guns, [&](RunnerGun& gun) { gun.AddBullet(number, dame); });
}

void Character::AddCapacity(int capacity) {
    ForShownGuns(guns, [&](RunnerGun& gun) { gun.AddCapacity(capacity); });
}

void Character::AddForce(float force) {
    if (forceAdded) {
        return;
    }
    // Further pushes are ignored until IEForceAdded clears this after half a second. The push goes
    // toward -Z, against the run in Update.
    forceAdded = true;
    StartRoutine(IEForceAdded());
    if (Rigidbody* body = rgBody()) {
        body->AddForce(glm::vec3(0.f, 0.f, -1.f) * force, ForceMode::Impulse);
    }
}
