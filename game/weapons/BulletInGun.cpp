/*
 * Runs one cartridge: works out its damage, shows it as a number and a colour, and drives the
 * tweens for recoil and loading. A shot passes from Shoot to OnRecoilOut, which runs the queued
 * action, and then to OnRecoilBack, which shows the bullets again. Both ends of a shot walk the
 * child chain through LoadedChild, so they touch only loaded cartridges. Changes of damage go
 * through SetDame, whether they come from the sum made at start, a power notification or a
 * finished load.
 */
#include "game/weapons/BulletInGun.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/Prefs.h"
#include "game/level/GameManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Catalogue.h"
#include "game/weapons/Revolver.h"

using namespace engine;

namespace {

constexpr float recoilDistance = 0.02f;
constexpr float skinDameCoeff = 1.3f;
constexpr float loadSeconds = 1.f;
// Shots of one chamber that may overlap before the queue of pending actions has to grow.
constexpr std::size_t overlappingShots = 4;

void SetCase(BulletInGun& cartridge, const std::shared_ptr<Material>& material) {
    if (engine::MeshRenderer* renderer = cartridge.MeshRenderer()) {
        renderer->material = material;
    }
}

void ShowBullet(BulletInGun& cartridge, bool shown) {
    if (GameObject* bullet = cartridge.Bullet.Get()) {
        bullet->SetActive(shown);
    }
}

void Colour(const Ref<engine::MeshRenderer>& mesh, const std::shared_ptr<Material>& material) {
    if (engine::MeshRenderer* renderer = mesh.Get()) {
        renderer->material = material;
    }
}

}  // namespace

engine::MeshRenderer* BulletInGun::MeshRenderer() {
    if (!_meshRenderer) {
        _meshRenderer = GetComponent<engine::MeshRenderer>();
    }
    return _meshRenderer.Get();
}

// The first inactive child ends the chain: a cartridge beyond it is not reached, even if its own
// object is active.
BulletInGun* BulletInGun::LoadedChild() const {
    BulletInGun* child = BulletChildren.Get();
    return child && child->GetGameObject().ActiveSelf() ? child : nullptr;
}

void BulletInGun::Start() {
    // Both recoil tweens take their targets from this point rather than from the current position,
    // so overlapping shots do not add up to a drift.
    startLocalPos = GetTransform().LocalPosition();
    UpdateDame();
    Observer::Instance().AddObserver(ObserverKey::Power,
                                     Observer::CallBackObserver(this, &BulletInGun::OnPower));
}

void BulletInGun::OnDestroy() {
    Observer::Instance().RemoveObserver(ObserverKey::Power,
                                        Observer::CallBackObserver(this, &BulletInGun::OnPower));
}

void BulletInGun::UpdateDame() {
    const GameManager& game = GameManager::Instance();
    constexpr float AccessoryData::*dame = &AccessoryData::dame;
    currentDame =
        Catalogue::WornBonus(game.listGloveData, Prefs::SAVEGLOVEID(), dame, "listGloveData") +
        Catalogue::WornBonus(game.listTattooData, Prefs::SAVETATTOOID(), dame, "listTattooData") +
        Catalogue::WornBonus(game.listClockData, Prefs::SAVECLOCKID(), dame, "listClockData") +
        Prefs::SAVEPOWER();
    // The skin multiplies the whole sum, accessories and power alike: bonuses of 2 and a power of
    // 10 give 12, and 15.6 with the skin.
    if (Prefs::GET_SKIN(Prefs::SAVEGUNID()) == 1) {
        currentDame *= skinDameCoeff;
    }
    SetDame(currentDame, true);
}

void BulletInGun::OnPower(ObserverData) {
    SetDame(Prefs::SAVEPOWER(), false);
}

void BulletInGun::Show(const Ref<Text>& text, float value) {
    if (Text* widget = text.Get()) {
        widget->text = NumberFormat::General(value);
    }
}

void BulletInGun::SetDame(float value, bool anim) {
    // The leading :: is needed, as plain Bullet means this class's member here. The colour changes
    // at once, even when the number waits for the animation.
    if (std::shared_ptr<Material> material = ::Bullet::MaterialForDame(value)) {
        Colour(BulletMesh, material);
        Colour(ReserverdBulletMesh, material);
    }
    // Set before the animation, so GetDame already returns the new value while dameText may show
    // the old one until the tween completes.
    currentDame = value;
    GameObject* reserved = ReserverdBullet.Get();
    if (!anim || !reserved || !startAnimBullet || !endAnimBullet) {
        Show(dameText, value);
        return;
    }
    Show(reserverdBulletDameText, value);
    reserved->SetActive(true);
    Transform& moving = reserved->GetTransform();
    moving.SetLocalPosition(startAnimBullet->LocalPosition());
    Tween::LocalMove(moving, endAnimBullet->LocalPosition(), loadSeconds)
        .SetEase(Ease::OutExpo)
        .OnComplete([this, value] {
            Show(dameText, value);
            if (GameObject* shown = ReserverdBullet.Get()) {
                shown->SetActive(false);
            }
        });
}

void BulletInGun::Shoot(float duration, int index, std::function<void()> shootAction) {
    SetCase(*this, highlightMaterial);
    ShowBullet(*this, false);
    for (BulletInGun* child = LoadedChild(); child; child = child->LoadedChild()) {
        SetCase(*child, highlightMaterial);
        ShowBullet(*child, false);
    }
    if (pendingShootActions.capacity() == 0) {
        pendingShootActions.reserve(overlappingShots);
    }
    pendingShootActions.push_back(std::move(shootAction));

    // Measured from +Y towards +X, hence sine for x and cosine for y: index 0 pushes the cartridge
    // by (0, 0.02, 0) from its rest position.
    const float angle = glm::radians(index * -Revolver::chamberAngle);
    const glm::vec3 offset(std::sin(angle) * recoilDistance, std::cos(angle) * recoilDistance, 0.f);
    // The way out and the way back take a quarter of duration each: for 0.4 s the action runs
    // after 0.1 s and the bullets reappear after 0.2 s.
    Tween::LocalMove(GetTransform(), startLocalPos + offset, duration * 0.25f)
        .OnComplete([this, duration] { OnRecoilOut(duration); });
}

void BulletInGun::OnRecoilOut(float duration) {
    SetCase(*this, normalMaterial);
    // Started ahead of the early return, so the cartridge goes home even when no action is
    // waiting.
    Tween::LocalMove(GetTransform(), startLocalPos, duration * 0.25f).OnComplete([this] {
        OnRecoilBack();
    });
    if (pendingShootActions.empty()) {
        return;
    }
    // Taken out of the queue before it is called, so an action that fires this cartridge again can
    // grow the vector without touching the function being run.
    std::function<void()> action = std::move(pendingShootActions.front());
    pendingShootActions.erase(pendingShootActions.begin());
    if (action) {
        action();
    }
}

void BulletInGun::OnRecoilBack() {
    ShowBullet(*this, true);
    int level = 1;
    for (BulletInGun* child = LoadedChild(); child; child = child->LoadedChild(), ++level) {
        ShowBullet(*child, true);
        SetCase(*child, level == 1 ? normalMaterial : normalMaterial3);
    }
}

void BulletInGun::ActiveChildren() {
    BulletInGun* child = BulletChildren.Get();
    if (!child) {
        Log::Warning("BulletInGun '" + GetGameObject().Name() + "' has no child to load");
        return;
    }
    Transform& moving = child->GetTransform();
    if (startAnimGun) {
        moving.SetLocalPosition(startAnimGun->LocalPosition());
    }
    child->GetGameObject().SetActive(true);
    const glm::vec3 end = endAnimGun ? endAnimGun->LocalPosition() : moving.LocalPosition();
    // The child animates its number only after arriving, so with its animation parts set this
    // update shows about two seconds after loading begins.
    Tween::LocalMove(moving, end, loadSeconds).SetEase(Ease::OutExpo).OnComplete([child] {
        child->SetDame(Prefs::SAVEPOWER(), true);
    });
}
