/*
 * Runs a ball that loses hit points and changes colour under fire. One hit throws off fragments,
 * lowers the hit points, fills the ball's own bar, adds to the run's capacity bar and makes the
 * pieces bulge. A half-full bar pushes the pieces apart, and a full one puts them back and
 * advances currentClass, which picks both the colours and the hit factor. Piece positions are
 * worked out from listPosition, recorded in Start, with isReach50 telling whether the push
 * applies. Start also subscribes to capacity notices, and OnDestroy unsubscribes.
 */
#include "game/track/CircleTarget.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/ObserverKey.h"
#include "game/core/StringConst.h"
#include "game/level/MainScreen.h"
#include "game/upgrades/EffectManager.h"
#include "game/weapons/Bullet.h"

using namespace engine;

namespace {

// How much more a hit fills, and is worth to the capacity bar, as the ball changes colour.
constexpr std::array<float, 4> classFactor = {1.f, 1.5f, 2.f, 3.f};
constexpr int maxFragmentsPerHit = 3;
constexpr float halfFull = 0.5f;
constexpr float pushOut = 0.01f;

// Clamping keeps the lookup inside the table, so a class past the last one still gets the factor
// 3.
float ClassFactor(int currentClass) {
    const int last = static_cast<int>(classFactor.size()) - 1;
    return classFactor[static_cast<std::size_t>(std::clamp(currentClass, 0, last))];
}

// The integer part of the damage, at most three.
int FragmentCount(float dame) {
    // Comparing before casting keeps a huge damage from being converted to an int that cannot hold
    // it. Damage 2.7 gives two fragments.
    return dame >= maxFragmentsPerHit ? maxFragmentsPerHit : std::max(0, static_cast<int>(dame));
}

}  // namespace

void CircleTarget::Start() {
    ProcessTarget::Start();
    currentClass = 0;
    SetMaterial();
    SetTypeObject(false);
    if (propCountText) {
        propCountText->text = NumberFormat::General(currentPropCount);
    }
    // The start form is not an integer form, so the first hit always writes its count.
    shownPropCount = INT_MIN;
    for (const Ref<Transform>& piece : listSpherePiece) {
        // An unset piece still adds an entry, which keeps both lists on the same indices.
        listPosition.push_back(piece ? piece->LocalPosition() : glm::vec3(0.f));
    }
    FindLastPiece();
    Singleton<Observer>::Instance().AddObserver(
        ObserverKey::CapacityInGame, Observer::CallBackObserver(this, &CircleTarget::OnCapacity));
}

void CircleTarget::OnDestroy() {
    Singleton<Observer>::Instance().RemoveObserver(
        ObserverKey::CapacityInGame, Observer::CallBackObserver(this, &CircleTarget::OnCapacity));
    ProcessTarget::OnDestroy();
}

void CircleTarget::OnCapacity(ObserverData data) {
    if (const auto* reached = data ? std::get_if<std::int32_t>(&*data) : nullptr) {
        currentCapacity = *reached;
    } else {
        Log::Warning("CircleTarget: \"Capacity.In.Game\" came without the capacity reached");
    }
}

void CircleTarget::OnCollideBullet(Bullet& bullet) {
    const float d = bullet.GetDame();
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_HIT_CIRCLE_TARGET, false);
    EffectManager& effects = EffectManager::Instance();
    const glm::vec3 position = GetTransform().Position();
    effects.SpawnSpherePiece(GetSurfacePosition(position), MaterialAt(currentClass), *this,
                             FragmentCount(d));
    effects.PlayHitSphereEffect(position);

    // The share is taken before Decrease lowers the hit points it is measured against, and
    // FillForHit must see the previous hit's lastDame and lastPercent before they are replaced
    // below.
    const float r = HitShare(d);
    Decrease(d);
    const float p = FillForHit(d, r);
    lastDame = d;
    lastPercent = p;

    // Read before the bar grows, since a full bar advances currentClass; the capacity share below
    // then still uses the colour that was hit.
    const float m = ClassFactor(currentClass);
    IncreaseProcessBar(p * m);
    if (currentProcessBarPercent >= halfFull) {
        On50PercentReached();
    }
    // Each bullet is worth the same share whatever its damage, less the more capacity the run
    // has already gained.
    const float c = m / (8.f * std::pow(1.5f, static_cast<float>(currentCapacity - 5)));
    if (MainScreen* screen = MainScreen::Current()) {
        screen->IncreaseCapacityBar(c);
    }
    CollideBulleEffect(c);
    bullet.DestroyBullet();
}

// The share may exceed 1 when the damage is more than what is left. Infinity, for a ball at 0, is
// above both limits in FillForHit and so counts as a strong hit.
float CircleTarget::HitShare(float d) const {
    if (currentPropCount > 0.f) {
        return d / currentPropCount;
    }
    // A second bullet of the same step reaching a ball already emptied.
    return d > 0.f ? std::numeric_limits<float>::infinity() : 0.f;
}

// On 120 hit points, damage 5 is a share of about 0.04 and fills 0.05. Damage 30 fills 0.15, then
// 0.30 and 0.45 on the next two hits as expo goes from 1.5 to 2 and 3. The share is of the points
// left, so the same damage can move into a higher band as the ball empties.
float CircleTarget::FillForHit(float d, float r) {
    if (r < 0.05f) {
        return 0.05f;
    }
    const bool sameDame = d == lastDame;
    if (r < 0.1f) {
        return sameDame ? lastPercent + 0.05f : 0.15f;
    }
    if (!sameDame) {
        expo = 1.5f;
        return 0.15f;
    }
    // Strong hits of one damage in a row fill faster and faster, up to three times as much.
    if (expo == 1.5f) {
        expo = 2.f;
    } else if (expo == 2.f) {
        expo = 3.f;
    }
    return 0.15f * expo;
}

void CircleTarget::Decrease(float value) {
    currentPropCount -= value;
    if (currentPropCount <= 0.f) {
        Deactive();
        // Overkill is cut to 0, so the label shows no negative count. The label drops fractions,
        // so a ball with 0.6 points left reads 0 and is still in play.
        currentPropCount = 0.f;
    }
    ShowPropCount(static_cast<int>(currentPropCount));
}

void CircleTarget::ShowPropCount(int count) {
    if (!propCountText || count == shownPropCount) {
        return;
    }
    // Sixteen characters hold any 32-bit int with its sign. to_chars writes no terminator, so the
    // returned end pointer marks how much to copy.
    std::array<char, 16> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr;
    propCountText->text.assign(digits.data(), end);
    shownPropCount = count;
}

void CircleTarget::Deactive() {
    RunOnDisable();
    GetGameObject().SetActive(false);
}

void CircleTarget::On100PercentProcessBar() {
    // Clearing the flag lets the pieces be pushed out again in the next colour and makes
    // RestPosition return the recorded places that the loop restores.
    isReach50 = false;
    for (std::size_t i = 0; i < listSpherePiece.size(); ++i) {
        if (Transform* piece = listSpherePiece[i].Get(); piece && i < listPosition.size()) {
            piece->SetLocalPosition(listPosition[i]);
        }
    }
    const int previous = currentClass;
    currentClass += 1;
    // Class 2 is the third colour, so the third full bar removes the ball. SetMaterial still runs
    // after that and turns a class beyond the material list back to 0.
    if (previous == 2) {
        Deactive();
    }
    SetMaterial();
}

void CircleTarget::On50PercentReached() {
    // Hits above half full keep calling this; without the flag each would push the pieces another
    // 0.01 outwards.
    if (isReach50) {
        return;
    }
    isReach50 = true;
    for (std::size_t i = 0; i < listSpherePiece.size(); ++i) {
        if (Transform* piece = listSpherePiece[i].Get()) {
            // A piece may still be in an earlier bulge here. That does no lasting harm, because
            // CollideBulleEffect later in the same hit aims from RestPosition instead of the
            // current place.
            piece->SetLocalPosition(piece->LocalPosition() + PushOut(i));
        }
    }
}

glm::vec3 CircleTarget::PushOut(std::size_t index) const {
    // A piece at the very centre has no outward direction and stays.
    if (index >= listPosition.size() || listPosition[index] == glm::vec3(0.f)) {
        return glm::vec3(0.f);
    }
    return glm::normalize(listPosition[index]) * pushOut;
}

glm::vec3 CircleTarget::RestPosition(std::size_t index) const {
    const glm::vec3 recorded = index < listPosition.size() ? listPosition[index] : glm::vec3(0.f);
    return isReach50 ? recorded + PushOut(index) : recorded;
}

void CircleTarget::CollideBulleEffect(float percent) {
    SetTypeObject(true);
    for (std::size_t i = 0; i < listSpherePiece.size(); ++i) {
        Transform* piece = listSpherePiece[i].Get();
        if (!piece) {
            continue;
        }
        // The bulge of an earlier hit gives way to this one.
        Tween::Kill(piece);
        const glm::vec3 rest = RestPosition(i);
        // The sign and size of x decide the way and distance, so the ball widens along x. With
        // radius 0.15 and a percent of 0.125, a piece at x 0.15 moves 0.00375 to the right and one
        // at -0.15 as far to the left.
        const float side = radius != 0.f ? rest.x / radius : 0.f;
        const glm::vec3 bulge = rest + glm::vec3(1.f, 0.f, 0.f) * moveDistance * percent * side;
        // The callback keeps the index, not the piece, so Settle can look the piece up again and
        // skip it if it is gone.
        Tween::LocalMove(*piece, bulge, scaleTime).OnComplete([this, i] { Settle(i); });
    }
}

void CircleTarget::Settle(std::size_t index) {
    Transform* piece = index < listSpherePiece.size() ? listSpherePiece[index].Get() : nullptr;
    if (!piece) {
        return;
    }
    // The rest place is worked out afresh when the bulge ends, so it follows isReach50 as it is by
    // then.
    Tween settle = Tween::LocalMove(*piece, RestPosition(index), scaleTime);
    if (index == lastPieceIndex) {
        settle.OnComplete([this] { SetTypeObject(false); });
    }
}

// Looks for the piece whose sibling index is the list size minus one, so the list itself may be in
// another order than the children. One chosen piece makes the switch back to the whole ball happen
// once instead of once per piece.
void CircleTarget::FindLastPiece() {
    const int last = static_cast<int>(listSpherePiece.size()) - 1;
    for (std::size_t i = 0; i < listSpherePiece.size(); ++i) {
        if (const Transform* piece = listSpherePiece[i].Get();
            piece && piece->GetSiblingIndex() == last) {
            lastPieceIndex = i;
            return;
        }
    }
    lastPieceIndex = listSpherePiece.empty() ? 0 : listSpherePiece.size() - 1;
    if (!listSpherePiece.empty()) {
        Log::Warning("CircleTarget '" + GetGameObject().Name() +
                     "': no piece is the last child of its parent; the last listed piece "
                     "makes the ball whole again");
    }
}

void CircleTarget::SetTypeObject(bool isCracked) {
    if (crackedBall) {
        crackedBall->SetActive(isCracked);
    }
    if (wholesomeBall) {
        wholesomeBall->GetGameObject().SetActive(!isCracked);
    }
    if (insideObject) {
        insideObject->GetGameObject().SetActive(isCracked);
    }
}

void CircleTarget::SetMaterial() {
    if (material.empty()) {
        Log::Warning("CircleTarget '" + GetGameObject().Name() + "' has no materials");
        return;
    }
    const int count = static_cast<int>(material.size());
    // Besides wrapping after the last colour, this keeps the index below valid.
    if (currentClass >= count || currentClass < 0) {
        currentClass = 0;
    }
    const std::shared_ptr<Material>& colour = material[static_cast<std::size_t>(currentClass)];
    for (const Ref<Transform>& piece : listSpherePiece) {
        if (MeshRenderer* renderer = piece ? piece->GetComponent<MeshRenderer>() : nullptr) {
            renderer->material = colour;
        }
    }
    if (wholesomeBall) {
        wholesomeBall->material = colour;
    }
    if (insideObject) {
        // The core already wears the next colour, and the last class shows the first: with three
        // materials, class 0 has core 1 and class 2 has core 0.
        insideObject->material = MaterialAt(currentClass + 1 < count ? currentClass + 1 : 0);
    }
}

std::shared_ptr<Material> CircleTarget::MaterialAt(int index) const {
    if (index < 0 || index >= static_cast<int>(material.size())) {
        return nullptr;
    }
    return material[static_cast<std::size_t>(index)];
}

void CircleTarget::OnCollidePlayer(Character&) {
    EffectManager::Instance().PlayGreyDirtyEffect(GetTransform().Position());
    KivSoundManager::Instance().PlaySoundFx(StringConst::SOUND_BREAK_CIRCLE_TARGET, false);
    Break();
}

// Runs the disable step alone; unlike Deactive, it does not switch the object off.
void CircleTarget::OnCollideClearMapObject() {
    RunOnDisable();
}
