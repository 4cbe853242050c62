/*
 * Runs the cylinder: builds five chambers from a template, loads their child cartridges as
 * capacity grows, fires the current chamber and turns to the next. A chamber and its children form
 * a linked chain, and a child counts as loaded when its object is active, so no separate count is
 * kept. Init must come first, since it fills ListRevolve and picks the current chamber. Shoot
 * reports the bullets at once, while the step to the next chamber waits for the recoil.
 */
#include "game/weapons/Revolver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/tween/Tween.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/GunBody.h"

using namespace engine;

namespace {

// The capacity of a cylinder whose chambers carry no loaded child.
constexpr int chamberCapacity = Revolver::chamberCount;

// The cartridge `level` steps down the chain from a chamber (level 0 is the chamber itself),
// loaded or not; nullptr past the end of the template's chain.
BulletInGun* AtLevel(BulletInGun* chamber, int level) {
    for (; chamber && level > 0; --level) {
        chamber = chamber->BulletChildren.Get();
    }
    return chamber;
}

bool IsLoaded(const BulletInGun* cartridge) {
    // The object's own active flag is read, so hiding a parent such as the whole gun does not
    // unload anything.
    return cartridge && cartridge->GetGameObject().ActiveSelf();
}

// Every cartridge of the cylinder, loaded or not.
std::size_t CartridgeCount(const std::vector<Ref<BulletInGun>>& chambers) {
    std::size_t count = 0;
    for (const Ref<BulletInGun>& chamber : chambers) {
        for (const BulletInGun* cartridge = chamber.Get(); cartridge;
             cartridge = cartridge->BulletChildren.Get()) {
            ++count;
        }
    }
    return count;
}

// By damage, equal damages keeping their order. An insertion sort: std::stable_sort takes a
// buffer from the heap, and a cylinder holds a handful of cartridges.
void SortWeakestFirst(std::vector<BulletInGun*>& cartridges) {
    for (std::size_t i = 1; i < cartridges.size(); ++i) {
        BulletInGun* moving = cartridges[i];
        std::size_t at = i;
        // The strict comparison stops at an equal damage, which keeps ties in order: 5, 3a, 3b
        // becomes 3a, 5, 3b and then 3a, 3b, 5.
        for (; at > 0 && moving->currentDame < cartridges[at - 1]->currentDame; --at) {
            cartridges[at] = cartridges[at - 1];
        }
        cartridges[at] = moving;
    }
}

}  // namespace

void Revolver::Init(GunBody* gunBody) {
    // Set before AddCapacity below, which slides barrels into this body.
    currentGunBody = gunBody;
    AddBulletInGun();
    // Hidden children are counted too, so the list has room for a fully loaded cylinder: five
    // chambers with two children each need 15 places.
    candidates.reserve(CartridgeCount(ListRevolve));
    // The index carries over from the previous gun and stays in range, because the list holds
    // either five chambers or none.
    currentBullet = ListRevolve.empty() ? nullptr : ListRevolve[currentBulletIndex];
    lastCapacity = Prefs::SAVECAPACITY();
    const int capacity = static_cast<int>(std::trunc(lastCapacity));
    // The first five units of capacity are the chambers themselves. A saved 7.8 is cut to 7 and
    // loads 2 children, those of chambers 0 and 1.
    if (capacity > chamberCapacity) {
        AddCapacity(capacity - chamberCapacity, 1);
    }
    // Init runs again on each gun change, but the observer must be registered only once.
    if (!observingCapacity) {
        observingCapacity = true;
        Observer::Instance().AddObserver(ObserverKey::Capacity,
                                         Observer::CallBackObserver(this, &Revolver::OnCapacity));
    }
}

void Revolver::OnDestroy() {
    if (observingCapacity) {
        Observer::Instance().RemoveObserver(
            ObserverKey::Capacity, Observer::CallBackObserver(this, &Revolver::OnCapacity));
    }
}

// The old chambers stay hidden under the cylinder; only the new ones are ever used again.
void Revolver::AddBulletInGun() {
    for (const Ref<BulletInGun>& old : ListRevolve) {
        if (BulletInGun* cartridge = old.Get()) {
            cartridge->GetGameObject().SetActive(false);
        }
    }
    ListRevolve.clear();
    const Template* prefab = bulletInGunPrefab.Get();
    if (!prefab) {
        Log::Error("Revolver '" + GetGameObject().Name() + "' has no cartridge template");
        return;
    }
    for (int chamber = 0; chamber < chamberCount; ++chamber) {
        GameObject& copy = prefab->Instantiate(&GetTransform());
        copy.GetTransform().SetLocalPosition(glm::vec3(0.f));
        // One chamber every 72 degrees: 0, 72, 144, 216 and 288.
        copy.GetTransform().SetLocalEulerAngles(glm::vec3(chamber * chamberAngle, -90.f, 0.f));
        BulletInGun* cartridge = copy.GetComponent<BulletInGun>();
        if (!cartridge) {
            Log::Error("Revolver: cartridge template '" + prefab->Name() + "' has no BulletInGun");
            Object::Destroy(copy);
            // An empty list is a state the other methods accept: they fire, turn and load nothing.
            ListRevolve.clear();
            return;
        }
        ListRevolve.emplace_back(cartridge);
    }
}

void Revolver::OnCapacity(ObserverData) {
    const float saved = Prefs::SAVECAPACITY();
    const int before = static_cast<int>(std::trunc(lastCapacity));
    const int now = static_cast<int>(std::trunc(saved));
    // Only whole steps count, and lastCapacity moves only with them: from 6.4 a rise to 6.9 loads
    // nothing, and a later 7.2 loads one child.
    if (before < now) {
        AddCapacity(now - before, 1);
        lastCapacity = saved;
    }
}

// Loads level by level: level `depth` of chambers 0 to 4, then the next level, until the
// capacity is used up or the template has no deeper level.
void Revolver::AddCapacity(int capacity, int depth) {
    // Level 0 is the chamber itself, so loading starts at 1 or deeper. With no children loaded, a
    // capacity of 7 fills level 1 of all five chambers, then level 2 of chambers 0 and 1.
    for (int level = std::max(depth, 1); capacity > 0; ++level) {
        for (std::size_t chamber = 0; chamber < ListRevolve.size(); ++chamber) {
            BulletInGun* parent = AtLevel(ListRevolve[chamber].Get(), level - 1);
            BulletInGun* child = parent ? parent->BulletChildren.Get() : nullptr;
            // The chambers are copies of one template, so a missing child in one means the level
            // is missing in all.
            if (!child) {
                return;
            }
            // Places already loaded are passed over without using up capacity.
            if (IsLoaded(child)) {
                continue;
            }
            KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_REVOLVER_RELOAD, false);
            // Chamber 0 is the first to be filled on a level, so each new level brings one barrel:
            // level 1 the second, level 2 the third.
            if (chamber == 0) {
                if (GunBody* body = currentGunBody.Get()) {
                    body->AddGunBarrel(level, 1.f);
                }
            }
            parent->ActiveChildren();
            if (--capacity < 1) {
                return;
            }
        }
        // Without chambers the capacity would never go down and the outer loop would not end.
        if (ListRevolve.empty()) {
            return;
        }
    }
}

void Revolver::Shoot(float duration, const ShootAction& action) {
    BulletInGun* chamber = currentBullet.Get();
    if (!chamber) {
        return;
    }
    // Advance waits for the recoil, so the chamber read below is still the one being fired.
    chamber->Shoot(duration, currentBulletIndex, [this, duration] { Advance(duration); });
    if (!action) {
        return;
    }
    const float chamberDame = chamber->currentDame;
    // The total starts with the chamber's own damage and grows along the chain, so it is complete
    // only at the last call. A chamber of 10 with children of 4 and 3 reports (4, 14, 1), (3, 17,
    // 2) and then (10, 17, 0).
    float total = chamberDame;
    int childCount = 1;
    for (BulletInGun* child = chamber->LoadedChild(); child; child = child->LoadedChild()) {
        total += child->currentDame;
        action(child->currentDame, total, childCount++);
    }
    action(chamberDame, total, 0);
}

void Revolver::Advance(float duration) {
    if (ListRevolve.empty()) {
        return;
    }
    // Wraps from chamber 4 back to 0.
    currentBulletIndex = (currentBulletIndex + 1) % static_cast<int>(ListRevolve.size());
    currentBullet = ListRevolve[currentBulletIndex];
    Rotate(duration);
}

void Revolver::Rotate(float duration) {
    const glm::vec3 euler = GetTransform().LocalEulerAngles();
    // The turn takes half the shot's period: 0.25 s at 2 attacks per second.
    Tween::LocalRotate(GetTransform(), glm::vec3(euler.x, euler.y, euler.z - chamberAngle),
                       duration * 0.5f);
}

void Revolver::AddBullet(int number, float dame, int) {
    // Clearing keeps the storage reserved in Init.
    candidates.clear();
    for (int level = 0;; ++level) {
        bool levelExists = false;
        for (const Ref<BulletInGun>& chamber : ListRevolve) {
            BulletInGun* cartridge = AtLevel(chamber.Get(), level);
            // A hidden cartridge still proves that the level exists; the search ends at the first
            // depth no chamber reaches.
            levelExists = levelExists || cartridge;
            // A chamber's own cartridge qualifies whatever its active flag says; a child must be
            // loaded.
            if (level == 0 ? cartridge != nullptr : IsLoaded(cartridge)) {
                candidates.push_back(cartridge);
            }
        }
        if (!levelExists) {
            break;
        }
    }
    // Candidates were gathered level by level, so among equal damages the chambers come before
    // their children, and lower chamber numbers first.
    SortWeakestFirst(candidates);
    // A negative number is raised to 0 before the cast, which would otherwise make it huge; a
    // number above the count takes every candidate.
    const std::size_t upgraded =
        std::min(candidates.size(), static_cast<std::size_t>(std::max(number, 0)));
    for (std::size_t i = 0; i < upgraded; ++i) {
        candidates[i]->SetDame(dame, true);
    }
}
