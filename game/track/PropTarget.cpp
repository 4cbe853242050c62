/*
 * Runs a gate in two phases: while isBlock is set, bullets only wear the block down, and
 * afterwards each bullet raises propValue and redraws the sign. The runner's touch applies the
 * value and sinks the gate, but only when no block hits remain. GateParts does the shared work
 * directly on this object's fields, so renaming one of them breaks its templates.
 */
#include "game/track/PropTarget.h"

#include <cstddef>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/BlockType.h"
#include "game/core/NumberFormat.h"
#include "game/core/PropType.h"
#include "game/core/StringConst.h"
#include "game/level/Character.h"
#include "game/track/GateParts.h"
#include "game/upgrades/EffectManager.h"
#include "game/weapons/Bullet.h"

using namespace engine;

void PropTarget::Start() {
    GateParts::CheckWiring(
        *this, {{"propTitleText", bool(propTitleText)}, {"propCountText", bool(propCountText)}});
    GateParts::CheckSignWiring(*this);
    if (blockCount > 0.f) {
        GateParts::CheckBlockWiring(*this);
    }
    SetTitle();
    SetCount();
    SetBlockObject();
    // Writing the starting count back also clears isBlock on a gate whose count is 0. The flag is
    // true by default, so without this call the first bullet would be spent on a block that is not
    // there.
    SetBlockCount(blockCount);
    Target::Start();
}

BoxCollider* PropTarget::boxCollider() {
    if (!_boxCollider) {
        _boxCollider = GetComponent<BoxCollider>();
    }
    return _boxCollider.Get();
}

void PropTarget::SetTitle() {
    // A negative enum value would wrap to a huge index here, so the one upper-bound test below
    // covers both ends of the range.
    const auto index = static_cast<std::size_t>(propType);
    if (index >= StringConst::PROPTYPE.size()) {
        Log::Warning("PropTarget '" + GetGameObject().Name() + "': unknown prop type " +
                     std::to_string(index) + "; the title is left as it is");
        return;
    }
    GateParts::Write(propTitleText.Get(), StringConst::PROPTYPE[index]);
}

void PropTarget::SetCount() {
    const bool positive = propValue >= 0.f;
    std::string text = NumberFormat::General(propValue);
    if (positive) {
        text.insert(text.begin(), '+');
    }
    GateParts::ShowSign(*this, positive);
    GateParts::Write(propCountText.Get(), text);
}

void PropTarget::SetBlockObject() {
    GateParts::SetBlockObject(*this);
}

void PropTarget::SetBlockCount(float value) {
    GateParts::SetBlockCount(*this, value);
}

void PropTarget::OnCollideBullet(Bullet& bullet) {
    const glm::vec3 surface = GetSurfacePosition(bullet.GetTransform().Position());
    if (isBlock) {
        EffectManager::Instance().PlayBulletDisappearEffect(surface);
        GateParts::HitBlock(*this);
    } else {
        DoScale();
        KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_HIT_TARGET, false);
        EffectManager::Instance().SpawnBulletDecal(surface, *this);
        // The sign can flip: a gate at -3 hit for 4 becomes 1, and SetCount then adds the plus and
        // switches to the positive materials.
        propValue += bullet.GetDame();
        SetCount();
    }
    Target::OnCollideBullet(bullet);
}

void PropTarget::OnCollidePlayer(Character& character) {
    if (blockCount > 0.f) {
        return;
    }
    KivSoundManager::Instance().PlaySoundFx(
        propValue >= 0.f ? StringConst::SOUND_TANG_CHI_SO : StringConst::SOUND_GIAM_CHI_SO, false);
    character.AddProp(propValue, propType);
    DiveTarget();
}

void PropTarget::DiveTarget() {
    GateParts::DiveTarget(*this);
}
