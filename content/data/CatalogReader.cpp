/*
 * Turns the catalogue's JSON text into a Catalog, gathering faults in one shared list of problems
 * instead of stopping at the first. Parse reads the guns first, because it gives up without one
 * and because skins are checked against the number of guns; accessories, skins and bullet colours
 * follow. ListReader walks a list and hands its objects to a small Read function, which fills a
 * record through a FieldReader. Faults found after the guns are logged together at the end and do
 * not stop the catalogue from being returned.
 */
#include "content/data/CatalogReader.h"

#include <string>
#include <vector>

#include "content/data/FieldReader.h"
#include "engine/io/Log.h"

using namespace engine;

namespace content {
namespace {

using Need = FieldReader::Need;
// A list of exactly 1000 entries is still read; one of 1001 is left out whole, not cut short.
constexpr std::size_t kMaxEntries = 1000;

// Reads one catalogue list; problems go to `problems`, each naming "file: list[index]".
class ListReader {
public:
    // Keeps a view of the name and a reference to the list, so both must outlive this object.
    ListReader(std::string_view fileName, std::vector<std::string>& problems)
        : fileName(fileName), problems(problems) {}

    // Calls `read(reader, index)` for each element that is an object.
    template <class ReadElement>
    void Each(FieldReader& root, std::string_view list, ReadElement read) {
        // A list that is missing or is not an array means no callback at all, so the matching
        // catalogue list stays empty.
        const std::optional<std::vector<JsonValue>> elements = root.Array(list, Need::Required);
        if (!elements) {
            return;
        }
        // Each entry becomes art, a shop card or a reward; a list this long is not a catalogue.
        if (elements->size() > kMaxEntries) {
            root.Report(list, "at most " + std::to_string(kMaxEntries) + " entries, has " +
                                  std::to_string(elements->size()) + "; the list is left out");
            return;
        }
        for (std::size_t index = 0; index < elements->size(); ++index) {
            // For the third gun of a file named "catalog" this gives "catalog: guns[2]".
            const std::string where = std::string(fileName) + ": " + std::string(list) + "[" +
                                      std::to_string(index) + "]";
            const JsonValue& element = (*elements)[index];
            if (!element.IsObject()) {
                problems.push_back(where + ": expected an object, found " + element.KindName());
                continue;
            }
            FieldReader reader(element, where, problems);
            read(reader, static_cast<int>(index));
            // Has to follow the callback: the reader learns which names are known from the reads
            // themselves, so calling it earlier would report valid fields as unknown.
            reader.ReportUnknownFields();
        }
    }

private:
    std::string_view fileName;
    std::vector<std::string>& problems;
};

// Ids index their lists, so the id must be the position; the position wins either way.
void ReadId(FieldReader& reader, int index, int& id) {
    int written = index;
    // The comparison runs only for a valid number, so a missing or negative id is not reported a
    // second time here. At index 2 a written id of 5 is reported, and the record still gets id 2.
    if (reader.WholeNumber("id", written, NumberBounds::AtLeast(0), Need::Required) &&
        written != index) {
        reader.Report("id", "must be " + std::to_string(index) +
                                ": ids are the positions in the list, is " +
                                std::to_string(written));
    }
    id = index;
}

// The nested reader needs its own check for unknown fields, because the outer one knows only that
// "material" was asked for. Without a material object the look keeps its defaults.
Catalog::Look ReadLook(FieldReader& reader) {
    Catalog::Look look;
    if (std::optional<FieldReader> material = reader.Object("material", Need::Required)) {
        material->Text("name", look.name, Need::Required);
        material->Colour("colour", look.colour, Need::Required);
        material->ReportUnknownFields();
    }
    return look;
}

// Damage, range and bullet speed must be above zero and the capacity at least 1. The fire rate may
// be 0, since it is added to a base rate.
Catalog::Gun ReadGun(FieldReader& reader, int index) {
    Catalog::Gun gun;
    GunData& record = gun.record;
    ReadId(reader, index, record.id);
    reader.Text("image", gun.image, Need::Required);
    reader.Number("dame", record.dame, NumberBounds::Above(0), Need::Required);
    reader.WholeNumber("capacity", record.capacity, NumberBounds::AtLeast(1), Need::Required);
    reader.Number("fireRate", record.fireRate, NumberBounds::AtLeast(0), Need::Required);
    reader.Number("bulletDistance", record.bulletDistance, NumberBounds::Above(0), Need::Required);
    reader.Number("bulletSpeed", record.bulletSpeed, NumberBounds::Above(0), Need::Required);
    return gun;
}

// Unlike a gun's, these numbers may all be 0: they are added to the gun's own values, so an
// accessory can leave one of them unchanged.
Catalog::Accessory ReadAccessory(FieldReader& reader, int index) {
    Catalog::Accessory accessory;
    AccessoryData& record = accessory.record;
    ReadId(reader, index, record.id);
    reader.Text("image", accessory.image, Need::Required);
    accessory.material = ReadLook(reader);
    reader.Number("dame", record.dame, NumberBounds::AtLeast(0), Need::Required);
    reader.Number("fireRate", record.fireRate, NumberBounds::AtLeast(0), Need::Required);
    reader.Number("bulletDistance", record.bulletDistance, NumberBounds::AtLeast(0),
                  Need::Required);
    return accessory;
}

// The stored gunId is the skin's index whatever the file says; the written number is only compared
// with it. With 3 guns, the skin at index 3 is reported as having no gun but is still returned.
Catalog::Skin ReadSkin(FieldReader& reader, int index, int gunCount) {
    Catalog::Skin skin;
    SkinData& record = skin.record;
    ReadId(reader, index, record.id);
    record.gunId = index;
    int gunId = index;
    if (reader.WholeNumber("gunId", gunId, NumberBounds::AtLeast(0), Need::Required) &&
        gunId != index) {
        reader.Report("gunId", "must equal the skin's id " + std::to_string(index) +
                                   " (a skin is stored under its gun's id), is " +
                                   std::to_string(gunId));
    }
    if (index >= gunCount) {
        reader.Report("gunId", "there is no gun " + std::to_string(index));
    }
    reader.Text("image", skin.image, Need::Required);
    skin.material = ReadLook(reader);
    return skin;
}

// Every gun needs its skin: the reward popup offers skins by gun id.
void CheckEveryGunHasASkin(const Catalog& catalog, std::string_view fileName,
                           std::vector<std::string>& problems) {
    // Skins are matched to guns by count, so the guns past the end of the skin list are the ones
    // without: 5 guns and 3 skins report guns 3 and 4. With at least as many skins as guns the
    // loop does not run.
    for (std::size_t gun = catalog.skins.size(); gun < catalog.guns.size(); ++gun) {
        problems.push_back(std::string(fileName) + ": skins: gun " + std::to_string(gun) +
                           " has no skin (one skin per gun, in gun order)");
    }
}

}  // namespace

std::optional<Catalog> CatalogReader::Parse(std::string_view fileName, std::string_view text) {
    std::string parseError;
    const std::optional<JsonValue> root = JsonValue::Parse(text, parseError);
    if (!root || !root->IsObject()) {
        Log::Error("Catalog: " + std::string(fileName) + ": " +
                   (root ? "expected an object at the top, found " + root->KindName()
                         : "not valid JSON " + parseError));
        return std::nullopt;
    }

    std::vector<std::string> problems;
    FieldReader reader(*root, std::string(fileName), problems);
    ListReader lists(fileName, problems);
    Catalog catalog;
    lists.Each(reader, "guns",
               [&](FieldReader& gun, int index) { catalog.guns.push_back(ReadGun(gun, index)); });
    // Without a gun nothing else matters: one line, as for a file that is not JSON.
    if (catalog.guns.empty()) {
        // Nothing but the guns has been read yet, so the first problem explains their absence.
        // Further problems are not logged on this path.
        Log::Error("Catalog: " + std::string(fileName) + ": no guns (" +
                   (problems.empty() ? std::string("the list is empty") : problems.front()) +
                   "); the game cannot be played without one");
        return std::nullopt;
    }
    // Builds the callback for one accessory list. It holds that list by reference, which is fine
    // because Each finishes with it before the catalogue goes away.
    const auto accessoriesInto = [](std::vector<Catalog::Accessory>& list) {
        return [&list](FieldReader& accessory, int index) {
            list.push_back(ReadAccessory(accessory, index));
        };
    };
    lists.Each(reader, "gloves", accessoriesInto(catalog.gloves));
    lists.Each(reader, "tattoos", accessoriesInto(catalog.tattoos));
    lists.Each(reader, "clocks", accessoriesInto(catalog.clocks));
    const int gunCount = static_cast<int>(catalog.guns.size());
    lists.Each(reader, "skins", [&](FieldReader& skin, int index) {
        catalog.skins.push_back(ReadSkin(skin, index, gunCount));
    });
    reader.ColourList("bulletColours", catalog.bulletColours, FieldReader::Need::Required);
    // Must stay after the last read from the top object, or the lists read later would be reported
    // as unknown.
    reader.ReportUnknownFields();
    CheckEveryGunHasASkin(catalog, fileName, problems);

    FieldReader::LogProblems("Catalog: ", problems);
    // Ensures that the returned catalogue has at least one bullet colour, opaque white, so code
    // that picks from the list never meets an empty one.
    if (catalog.bulletColours.empty()) {
        catalog.bulletColours.push_back(glm::vec4(1.f));
    }
    if (!problems.empty()) {
        Log::Warning("Catalog: " + std::string(fileName) + " loaded with " +
                     std::to_string(problems.size()) +
                     " problem(s); the faulty values keep their defaults");
    }
    return catalog;
}

}  // namespace content
