/*
 * Runs an upgrade gate whose damage rises as bullets fill its bar. While the block stands, a hit
 * goes to the block; afterwards HitFill turns the bullet's damage into a fill, IncreaseProcessBar
 * adds it, and On100PercentProcessBar raises dameAdd and redraws the labels and bullet meshes.
 * HitFill depends on what the previous hit left in lastDame, lastPercent, expo and
 * lastBulletUpgradeDame, so those fields are updated after it has run. The runner collects the
 * cartridges once blockCount is down to 0.
 */
#include "game/track/BulletDameTarget.h"

#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/BlockType.h"
#include "game/core/NumberFormat.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/track/GateParts.h"
#include "game/upgrades/EffectManager.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

// Local x of the shown bullet icons, by how many cartridges the gate upgrades.
constexpr std::array<float, 1> kOneIcon = {0.f};
constexpr std::array<float, 2> kTwoIcons = {-0.2f, 0.2f};
constexpr std::array<float, 3> kThreeIcons = {-0.3f, 0.f, 0.3f};
constexpr std::array<float, 4> kFourIcons = {-0.36f, -0.12f, 0.12f, 0.36f};

// Each row is centred on 0 and evenly spaced: four icons stand 0.24 apart, from -0.36 to 0.36. The
// arrays have static storage, so the returned span stays valid. Counts outside 1 to 4 give an
// empty span, which shows no icon.
std::span<const float> IconLayout(int numberBulletAdd) {
    switch (numberBulletAdd) {
        case 1:
            return kOneIcon;
        case 2:
            return kTwoIcons;
        case 3:
            return kThreeIcons;
        case 4:
            return kFourIcons;
        default:
            return {};
    }
}

// Fills of one hit, by how the bullet compares with the gate.
constexpr float kWeakFill = 0.05f;
constexpr float kEqualFill = 0.07f;
constexpr float kAlmostEqualFill = 0.01f;
constexpr float kStrongerFill = 0.15f;
constexpr float kRepeatStep = 0.05f;
constexpr float kFullFill = 1.f;
constexpr float kNearOne = 0.001f;

}  // namespace

void BulletDameTarget::Start() {
    GateParts::CheckWiring(*this, {{"bulletDameText", bool(bulletDameText)},
                                   {"nextBulletDameText", bool(nextBulletDameText)},
                                   {"processBar", bool(processBar)},
                                   {"bar", bool(bar)}});
    // A gate without a block needs no block objects, so their wiring is checked just for gates
    // that start with a count.
    if (blockCount > 0.f) {
        GateParts::CheckBlockWiring(*this);
    }
    SetDameText();
    SetBlockObject();
    SetBlockCount(blockCount);
    InitListBullet();
    ProcessTarget::Start();
}

void BulletDameTarget::SetDameText() {
    const std::string dame = NumberFormat::General(dameAdd);
    GateParts::Write(bulletDameText.Get(), dame);
    // The second label previews the damage after the next full bar, so its + 1 must match the step
    // in On100PercentProcessBar.
    GateParts::Write(nextBulletDameText.Get(), NumberFormat::General(dameAdd + 1.f));
    for (const Ref<Text>& text : inBulletText) {
        GateParts::Write(text.Get(), dame);
    }
    // The same colour as the cartridges and bullets of this damage.
    const std::shared_ptr<Material> material = Bullet::MaterialForDame(dameAdd);
    // Without a material for this damage the meshes keep the one they have.
    if (!material) {
        return;
    }
    for (const Ref<MeshRenderer>& mesh : listBulletMesh) {
        if (MeshRenderer* renderer = mesh.Get()) {
            renderer->material = material;
        }
    }
}

void BulletDameTarget::SetBlockObject() {
    GateParts::SetBlockObject(*this);
}

void BulletDameTarget::SetBlockCount(float value) {
    GateParts::SetBlockCount(*this, value);
}

void BulletDameTarget::InitListBullet() {
    const std::span<const float> layout = IconLayout(numberBulletAdd);
    if (layout.size() > listBullet.size()) {
        Log::Warning("BulletDameTarget '" + GetGameObject().Name() +
                     "': " + std::to_string(layout.size()) + " bullet icons wanted, " +
                     std::to_string(listBullet.size()) + " in the list; showing those there are");
    }
    // Stops at the shorter of the two lists, so a short icon list is never overrun. Icons beyond
    // the layout are not switched off here; they keep the state they came with.
    for (std::size_t i = 0; i < layout.size() && i < listBullet.size(); ++i) {
        if (Transform* icon = listBullet[i].Get()) {
            icon->GetGameObject().SetActive(true);
            icon->SetLocalPosition({layout[i], 0.f, 0.f});
        }
    }
}

void BulletDameTarget::OnCollideBullet(Bullet& bullet) {
    EffectManager::Instance().PlayBulletDisappearEffect(
        GetSurfacePosition(bullet.GetTransform().Position()));
    if (isBlock) {
        GateParts::HitBlock(*this);
    } else {
        DoScale();
        KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_HIT_TARGET, false);
        const float dame = bullet.GetDame();
        const float percent = HitFill(dame);
        // HitFill has already read the old flag and last values by now. The flag is cleared before
        // the bar grows, because a fill that completes the bar sets it again in
        // On100PercentProcessBar; clearing it afterwards would lose that.
        lastBulletUpgradeDame = false;
        lastDame = dame;
        lastPercent = percent;
        IncreaseProcessBar(percent);
    }
    ProcessTarget::OnCollideBullet(bullet);
}

// For a gate of 2, damage 1 fills 0.05 and damage 2 fills 0.07. Damage 3 fills 0.15, then 0.20 and
// 0.25 while it repeats. Damage 4 also starts at 0.15, then gives 0.30 and 0.45 as expo goes from
// 1.5 to 2 and 3, where it stays.
float BulletDameTarget::HitFill(float dame) {
    const float ratio = dame / dameAdd;
    const bool nearOne = std::fabs(ratio - 1.f) <= kNearOne;
    if (ratio < 1.f && !nearOne) {
        return kWeakFill;
    }
    if (ratio == 1.f) {
        return kEqualFill;
    }
    if (ratio < 2.f) {
        // Reached when the ratio is within 0.001 of 1 on either side without being exactly 1, such
        // as damage 2.001 against a gate of 2.
        if (nearOne) {
            return kAlmostEqualFill;
        }
        return dame != lastDame ? kStrongerFill : lastPercent + kRepeatStep;
    }
    // Twice the gate or more: all at once right after the gate went up, else growing while the
    // same damage keeps coming.
    if (lastBulletUpgradeDame) {
        return kFullFill;
    }
    if (dame != lastDame) {
        expo = 1.5f;
        return kStrongerFill;
    }
    if (expo == 1.5f) {
        expo = 2.f;
    } else if (expo == 2.f) {
        expo = 3.f;
    }
    return kStrongerFill * expo;
}

void BulletDameTarget::OnCollidePlayer(Character& character) {
    // A standing block denies the runner the cartridges, and the base handler is skipped too.
    if (blockCount > 0.f) {
        return;
    }
    EffectManager::Instance().PlayGreyDirtyEffect(GetTransform().Position());
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_GUN_DAME, false);
    character.AddBullet(numberBulletAdd, dameAdd);
    ProcessTarget::OnCollidePlayer(character);
}

void BulletDameTarget::On100PercentProcessBar() {
    lastBulletUpgradeDame = true;
    dameAdd += 1.f;
    SetDameText();
}
