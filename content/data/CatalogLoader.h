#pragma once

#include <optional>
#include <string_view>

#include "content/data/Catalog.h"

class GameManager;

namespace content {

// Loads the item catalogue (assets/catalog.json, read by CatalogReader) and hands it to the
// game manager. A file that is missing, is not JSON or yields no gun at all gives nothing.
//
// How the shipped values are tuned (the formulas are the game's; see the guns' use in
// Character, Gun and BulletInGun):
// - Attacks per second = bought bonus + 0.1 x (gun + glove + tattoo + clock fireRate) + 1.5, so
//   catalogue fire rates are "tenths of an attack": one gun step adds 0.1 to 0.2 attacks per
//   second, the same as one or two bought Fire rate levels (0.1 each).
// - Cartridge damage = stored Power (the gun's dame plus every Power level bought, 0.5 each,
//   which carries over to the next gun) + accessory dame. Gun dame rises by at least 0.5 per
//   gun, so a new gun is never weaker than the fully upgraded previous one: it keeps the bought
//   bonus and adds its own step.
// - Range = gun + accessory bulletDistance (x1.3 with the gun's skin). At the runner's 1 unit
//   per second a target is in range for about `range` seconds, so range decides how long a
//   target is under fire before the runner meets it; it rises 0.4 to 0.6 per gun.
// - Bullet speed only shortens the flight (range / speed, well under a second); it rises by 1
//   to 2 per gun so later guns also feel snappier.
// - Accessories come in three tiers per kind, each tier better in every value than the one
//   before. Gloves lean on damage, tattoos on fire rate, clocks on range, so the three kinds
//   feel different; the best tier of each is worth one to two gun steps in its own value.
// - Bullet colours run from cool to hot so a glance tells weak cartridges from strong ones.
class CatalogLoader {
public:
    static constexpr std::string_view defaultPath = "catalog";

    // Reads `path` through engine::Resources (relative to the assets folder).
    static std::optional<Catalog> Load(std::string_view path = defaultPath);

    // Replaces the manager's gun, glove, tattoo, clock and skin lists. Images are the sprites
    // registered under their names, or none; materials are the registered ones or new flat
    // materials of the catalogue's colours. listBulletMaterial is the scene builder's, made
    // from `bulletColours`.
    static void Fill(GameManager& manager, const Catalog& catalog);
};

}  // namespace content
