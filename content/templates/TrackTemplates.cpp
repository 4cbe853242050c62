#include "content/templates/TrackTemplates.h"

#include "content/templates/CartridgeTemplate.h"
#include "content/templates/GateTemplates.h"
#include "content/templates/ObstacleTemplates.h"
#include "content/templates/PooledTemplates.h"
#include "content/templates/TargetTemplates.h"
#include "content/templates/TrackStripTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "game/track/BangChuyen.h"
#include "game/track/BulletDameTarget.h"
#include "game/track/CheckPoint.h"
#include "game/track/Crusher.h"
#include "game/track/MoneyPackTarget.h"
#include "game/track/MoneyTarget.h"
#include "game/track/PedestalTarget.h"
#include "game/track/PropTarget.h"
#include "game/upgrades/SlideRay.h"
#include "game/weapons/BulletInGun.h"
#include "game/weapons/GunReward.h"
#include "game/weapons/Target.h"
#include "game/weapons/TargetDoubleGun.h"

namespace content {

using namespace engine;

namespace {

// The object that a recipe returning a component hangs on.
template <class Recipe>
Template::Builder RootOf(Recipe recipe) {
    return [recipe](Transform* parent) -> GameObject& { return recipe(parent).GetGameObject(); };
}

void Put(std::string_view name, Template::Builder builder) {
    Resources::Register(TrackTemplates::PathOf(name),
                        std::make_shared<Template>(std::string(name), std::move(builder)));
}

}  // namespace

std::string TrackTemplates::PathOf(std::string_view name) {
    return "Prefabs/" + std::string(name);
}

void TrackTemplates::Register(int gunCount) {
    Put(bullet, PooledTemplates::BuildBullet);
    Put(bulletDecal, PooledTemplates::BuildBulletDecal);
    Put(piece, PooledTemplates::BuildPiece);
    Put(coin, PooledTemplates::BuildCoin);
    Put(cartridge, RootOf(CartridgeTemplate::Build));
    Put(propGate, RootOf(GateTemplates::BuildPropGate));
    Put(moneyGate, RootOf(GateTemplates::BuildMoneyGate));
    Put(damageGate, RootOf(GateTemplates::BuildDamageGate));
    Put(moneyPack, RootOf(TargetTemplates::BuildMoneyPack));
    Put(checkPoint, RootOf(TargetTemplates::BuildCheckPoint));
    Put(circleTarget, TargetTemplates::BuildCircleTarget);
    Put(pedestal, RootOf(TargetTemplates::BuildPedestal));
    Put(doubleGun, RootOf(TargetTemplates::BuildDoubleGun));
    Put(gunReward, RootOf([gunCount](Transform* parent) -> GunReward& {
            return TargetTemplates::BuildGunReward(parent, gunCount);
        }));
    Put(saw, [](Transform* parent) -> GameObject& {
        return ObstacleTemplates::BuildSaw(parent, {-1.2f, 0.f, 0.f}, {1.2f, 0.f, 0.f});
    });
    for (const bool red : {true, false}) {
        Put(red ? conveyorRed : conveyorGreen, RootOf([red](Transform* parent) -> BangChuyen& {
                return ObstacleTemplates::BuildConveyor(parent, red,
                                                        ObstacleTemplates::defaultConveyorLength);
            }));
    }
    Put(crusher, RootOf(ObstacleTemplates::BuildCrusher));
    Put(wall, RootOf([](Transform* parent) -> Target& {
            return ObstacleTemplates::BuildWall(parent, ObstacleTemplates::defaultWallSize);
        }));
    Put(track, [](Transform* parent) -> GameObject& {
        return TrackStripTemplates::BuildTrack(parent, TrackStripTemplates::defaultLength);
    });
    Put(slideRay, RootOf(TrackStripTemplates::BuildSlideRay));
}

std::shared_ptr<Template> TrackTemplates::Get(std::string_view name) {
    std::shared_ptr<Template> found = Resources::Load<Template>(PathOf(name));
    if (!found) {
        Log::Error("TrackTemplates: no template at " + PathOf(name) + " (not registered)");
    }
    return found;
}

}  // namespace content
