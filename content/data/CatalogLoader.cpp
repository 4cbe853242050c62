/*
 * Reads the item catalogue's text and hands it to the parser, then in a separate step turns the
 * parsed entries into the game manager's lists, looking up sprites and materials by name. Load
 * leaves the manager untouched, so its result must be checked before it is passed to Fill.
 */
#include "content/data/CatalogLoader.h"

#include <string>
#include <vector>

#include "content/data/CatalogReader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"
#include "game/level/GameManager.h"

using namespace engine;

namespace content {
namespace {

std::shared_ptr<Material> MaterialFor(const Catalog::Look& look) {
    // A registered material is shared by every entry that names it; the fallback below is a new
    // object on each call, even for a repeated name.
    if (std::shared_ptr<Material> registered = Resources::Load<Material>(look.name)) {
        return registered;
    }
    return std::make_shared<Material>(look.name, look.colour);
}

template <class Record>
std::vector<Record> Accessories(const std::vector<Catalog::Accessory>& entries) {
    std::vector<Record> records;
    for (const Catalog::Accessory& entry : entries) {
        Record record;
        // Casting to a reference assigns the base part in place; a cast to the plain type would
        // fill a temporary and leave the record's shared fields unset.
        static_cast<AccessoryData&>(record) = entry.record;
        record.image = Resources::Load<Sprite>(entry.image);
        record.material = MaterialFor(entry.material);
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

std::optional<Catalog> CatalogLoader::Load(std::string_view path) {
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Catalog: no catalogue at '" + std::string(path) +
                   "' in the assets folder; there are no guns to play with");
        return std::nullopt;
    }
    return CatalogReader::Parse(path, *text);
}

void CatalogLoader::Fill(GameManager& manager, const Catalog& catalog) {
    // Emptied first because records are appended below, so a second Fill replaces the guns instead
    // of doubling them.
    manager.listGunData.clear();
    for (const Catalog::Gun& gun : catalog.guns) {
        GunData record = gun.record;
        record.image = Resources::Load<Sprite>(gun.image);
        manager.listGunData.push_back(std::move(record));
    }
    manager.listGloveData = Accessories<GloveData>(catalog.gloves);
    manager.listTattooData = Accessories<TattoData>(catalog.tattoos);
    manager.listClockData = Accessories<ClockData>(catalog.clocks);
    manager.listSkinData.clear();
    for (const Catalog::Skin& skin : catalog.skins) {
        SkinData record = skin.record;
        record.image = Resources::Load<Sprite>(skin.image);
        record.material = MaterialFor(skin.material);
        manager.listSkinData.push_back(std::move(record));
    }
}

}  // namespace content
