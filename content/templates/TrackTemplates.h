#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Template;
}

namespace content {

// Every template of the track and of the pooled objects, registered as an editor's prefabs are:
// in engine::Resources under "Prefabs/<Name>", where PrefabsManager finds them. A track
// object's template is its builder's object with the values of an entry that sets nothing
// (content/templates/TrackObjectBuilders.h), so sized ones (conveyors, walls, saws) have their
// default size; level maps build them to each level's measures from the same builders.
class TrackTemplates {
public:
    // Targets are built so that bullets flying at about this height meet all of them: put the
    // guns' muzzles here. Pickups lower than this (money packs, the double gun) are met by the
    // runner only.
    static constexpr float shotHeight = 0.7f;

    static constexpr std::string_view bullet = "Bullet";
    static constexpr std::string_view bulletDecal = "BulletDecal";
    static constexpr std::string_view piece = "Piece";
    static constexpr std::string_view coin = "Coin";
    static constexpr std::string_view cartridge = "BulletInGun";
    static constexpr std::string_view propGate = "PropTarget";
    static constexpr std::string_view moneyGate = "MoneyTarget";
    static constexpr std::string_view damageGate = "BulletDameTarget";
    static constexpr std::string_view moneyPack = "MoneyPackTarget";
    static constexpr std::string_view checkPoint = "CheckPoint";
    static constexpr std::string_view circleTarget = "CircleTarget";
    static constexpr std::string_view pedestal = "PedestalTarget";
    static constexpr std::string_view saw = "Saw";
    static constexpr std::string_view conveyorRed = "BangChuyenRed";
    static constexpr std::string_view conveyorGreen = "BangChuyenGreen";
    static constexpr std::string_view crusher = "Crusher";
    static constexpr std::string_view gunReward = "GunReward";
    static constexpr std::string_view doubleGun = "TargetDoubleGun";
    static constexpr std::string_view wall = "Wall";
    static constexpr std::string_view track = "Track";
    static constexpr std::string_view slideRay = "SlideRay";

    static constexpr std::array<std::string_view, 21> names{
        bullet,        bulletDecal, piece,      coin,         cartridge, propGate, moneyGate,
        damageGate,    moneyPack,   checkPoint, circleTarget, pedestal,  saw,      conveyorRed,
        conveyorGreen, crusher,     gunReward,  doubleGun,    wall,      track,    slideRay};

    // Builds every template (the gun reward with one model per catalogue gun) and registers it,
    // replacing what was there.
    static void Register(int gunCount);
    // The registered template, or nullptr (with an error line) before Register.
    static std::shared_ptr<engine::Template> Get(std::string_view name);
    static std::string PathOf(std::string_view name);
};

}  // namespace content
