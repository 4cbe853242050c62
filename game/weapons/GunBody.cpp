/*
 * Controls the look of one gun model: its material and the sliding in of its extra barrels. The
 * short AddGunBarrel picks the slide positions and the long one picks the barrel; both must split
 * the index the same way.
 */
#include "game/weapons/GunBody.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

using namespace engine;

MeshRenderer* GunBody::meshRenderer() {
    // The lookup is repeated for as long as no renderer has been found.
    if (!_meshRenderer) {
        _meshRenderer = GetComponent<MeshRenderer>();
    }
    return _meshRenderer.Get();
}

void GunBody::SetMaterial(int id) {
    MeshRenderer* renderer = meshRenderer();
    // On a bad id or a missing renderer the earlier material stays.
    if (!renderer || id < 0 || id >= static_cast<int>(listMaterial.size())) {
        Log::Warning("GunBody '" + GetGameObject().Name() + "' cannot show material " +
                     std::to_string(id) + ": it has " + std::to_string(listMaterial.size()) +
                     (renderer ? " materials" : " materials and no mesh renderer"));
        return;
    }
    renderer->material = listMaterial[id];
}

void GunBody::AddGunBarrel(int barrelIndex, float time) {
    if (barrelIndex == 1) {
        AddGunBarrel(barrelIndex, nong2Start.Get(), nong2End.Get(), time);
    } else {
        AddGunBarrel(barrelIndex, nong3Start.Get(), nong3End.Get(), time);
    }
}

void GunBody::AddGunBarrel(int barrelIndex, Transform* start, Transform* end, float time) {
    Transform* barrel = barrelIndex == 1 ? nong2.Get() : nong3.Get();
    if (!barrel || !start || !end) {
        Log::Warning("GunBody '" + GetGameObject().Name() + "' lacks barrel " +
                     std::to_string(barrelIndex) + " or its slide positions");
        return;
    }
    // Placed at the start before it is shown, so it does not appear elsewhere first. Index 3 or
    // higher replays the third barrel's slide.
    barrel->SetLocalPosition(start->LocalPosition());
    barrel->GetGameObject().SetActive(true);
    Tween::LocalMove(*barrel, end->LocalPosition(), time).SetEase(Ease::OutExpo);
}
