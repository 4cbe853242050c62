#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"

class Gun;
class ItemPoolManager;
class Revolver;
namespace engine {
class Material;
class Template;
class Transform;
}  // namespace engine

namespace content {

class GunModelBuilder;

// One gun of the player's hand: a model per catalogue gun, the five-chamber cylinder, the hand
// with its tattoo, the glove and the wrist clock (both hidden until worn) and a bullet pool.
class GunBuilder {
public:
    struct Parts {
        engine::Ref<Gun> gun;
        engine::Ref<Revolver> revolver;
        engine::Ref<ItemPoolManager> bulletPool;
    };

    // What both guns share: the models, the skin paint of the hand and the two templates.
    struct Kit {
        const GunModelBuilder* models = nullptr;
        std::shared_ptr<engine::Material> skinTone;
        engine::Template* bullet = nullptr;
        engine::Template* cartridge = nullptr;
    };

    // The gun at the holder's origin, its pool under `pools`.
    static Parts Build(const std::string& name, engine::Transform& holder, engine::Transform& pools,
                       const Kit& kit);
};

}  // namespace content
