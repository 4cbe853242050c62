/*
 * Turns level data into a tree of game objects, at once through Instantiate or later through the
 * template that Build returns. Instantiate creates the map and its track, then visits the level's
 * entries in order. For each one a Placer picks the overload for the entry's type, has a template
 * builder make the object under the map, moves it into place and copies the entry's values onto
 * its component.
 */
#include "content/levels/LevelMapBuilder.h"

#include <variant>

#include "content/data/LevelData.h"
#include "content/templates/GateTemplates.h"
#include "content/templates/ObstacleTemplates.h"
#include "content/templates/TargetTemplates.h"
#include "content/templates/TrackStripTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "game/track/BangChuyen.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/CircleTarget.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/weapons/GunReward.h"
#include "game/weapons/TargetDoubleGun.h"

namespace content {

using namespace engine;

namespace {

// Builds one entry of the level under the map and copies its values onto the component.
struct Placer {
    Transform& map;
    // Local to the map, as At sets it with SetLocalPosition.
    glm::vec3 position;
    // Used only by the gun reward; the other entries ignore it.
    int gunCount;

    // Moves the component's own object and returns the component, so that a value can be set in
    // the same expression. It fits only where the component sits on the root of what was built;
    // otherwise pass the root to the overload below.
    template <class Component>
    Component& At(Component& component) const {
        At(component.GetGameObject());
        return component;
    }
    void At(GameObject& root) const { root.GetTransform().SetLocalPosition(position); }

    // A template because the three kinds of gate and their value types merely share these field
    // names here.
    template <class Gate, class Values>
    static void SetBlock(Gate& gate, const Values& values) {
        gate.blockType = values.blockType;
        gate.blockCount = values.blockCount;
    }

    void operator()(const track::PropGate& values) const {
        PropTarget& gate = At(GateTemplates::BuildPropGate(&map));
        gate.IsMoving = values.IsMoving;
        gate.propType = values.propType;
        gate.propValue = values.propValue;
        SetBlock(gate, values);
    }
    void operator()(const track::MoneyGate& values) const {
        MoneyTarget& gate = At(GateTemplates::BuildMoneyGate(&map));
        gate.IsMoving = values.IsMoving;
        gate.moneyCount = values.moneyCount;
        SetBlock(gate, values);
    }
    void operator()(const track::MoneyPack& values) const {
        At(TargetTemplates::BuildMoneyPack(&map)).IsMoving = values.IsMoving;
    }
    void operator()(const track::DamageGate& values) const {
        BulletDameTarget& gate = At(GateTemplates::BuildDamageGate(&map));
        gate.IsMoving = values.IsMoving;
        gate.dameAdd = values.dameAdd;
        gate.numberBulletAdd = values.numberBulletAdd;
        SetBlock(gate, values);
    }
    void operator()(const track::CheckPoint&) const { At(TargetTemplates::BuildCheckPoint(&map)); }
    // The CircleTarget is looked up below the holder, so the holder is what gets moved; moving the
    // target itself would shift it within the holder. BuildCircleTarget must supply such a
    // component, as the result is used directly.
    void operator()(const track::CircleTarget& values) const {
        GameObject& holder = TargetTemplates::BuildCircleTarget(&map);
        At(holder);
        CircleTarget& target = *holder.GetComponentInChildren<CircleTarget>(true);
        target.IsMoving = values.IsMoving;
        target.currentPropCount = values.currentPropCount;
        TargetTemplates::SetClassCount(target, values.classCount);
    }
    void operator()(const track::Pedestal& values) const {
        PedestalTarget& pedestal = At(TargetTemplates::BuildPedestal(&map));
        pedestal.IsMoving = values.IsMoving;
        pedestal.count = values.count;
    }
    // With the saw at x 1, ends at x -2 and 3 become -3 and 2.
    void operator()(const track::Saw& values) const {
        // The level gives the ends in world space; the path holds them from the saw's base.
        At(ObstacleTemplates::BuildSaw(&map, values.left - position, values.right - position));
    }
    // Colour and length go to the builder because they shape the object; speed is a plain field
    // and can be set afterwards.
    void operator()(const track::Conveyor& values) const {
        At(ObstacleTemplates::BuildConveyor(&map, values.isRed, values.length)).speed =
            values.speed;
    }
    void operator()(const track::Crusher& values) const {
        At(ObstacleTemplates::BuildCrusher(&map)).rotationSpeed = values.rotationSpeed;
    }
    void operator()(const track::GunReward&) const {
        At(TargetTemplates::BuildGunReward(&map, gunCount));
    }
    void operator()(const track::DoubleGun& values) const {
        At(TargetTemplates::BuildDoubleGun(&map)).IsMoving = values.IsMoving;
    }
    void operator()(const track::Wall& values) const {
        At(ObstacleTemplates::BuildWall(&map, values.size));
    }
};

}  // namespace

std::shared_ptr<Template> LevelMapBuilder::Build(const LevelData& level, int gunCount) {
    // Each run of the template builds a new map from the captured data. The lambda holds copies,
    // so the caller's LevelData need not outlive this call.
    return std::make_shared<Template>("Map " + level.file,
                                      [level, gunCount](Transform* parent) -> GameObject& {
                                          return Instantiate(level, gunCount, parent);
                                      });
}

GameObject& LevelMapBuilder::Instantiate(const LevelData& level, int gunCount, Transform* parent) {
    // Opened before the first object is created and held until return, so that components do not
    // wake before the loop has set their values. Creating the map ahead of it would break that.
    World::BuildScope scope(World::Current());
    GameObject& map = GameObject::Create("Map", parent);
    TrackStripTemplates::BuildTrack(&map.GetTransform(), level.length);
    for (const TrackObjectData& entry : level.objects) {
        // The visit compiles only if Placer accepts every type the entry can hold, so a new kind
        // of track object needs its own overload there.
        std::visit(Placer{map.GetTransform(), entry.position, gunCount}, entry.values);
    }
    return map;
}

}  // namespace content
