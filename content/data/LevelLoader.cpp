/*
 * Reads level files into LevelData and lets through only levels without a single problem. LoadAll
 * and LoadFolder collect names and texts, and LoadEach passes them to Parse one by one, keeps the
 * accepted levels and logs which were skipped. Within a level, ParseLevel reads the top fields,
 * then the entries with their placement, and last runs the checks that need all entries together:
 * the finish and the conveyors. These steps append to one list of problems, so a file's faults are
 * logged together.
 */
#include "content/data/LevelLoader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <variant>

#include "content/data/FieldReader.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/io/TextFile.h"

using namespace engine;

namespace content {
namespace {

using Need = FieldReader::Need;
using track::Footprint;

// Widens the limits so that rounding in sums such as z + halfDepth does not refuse an object
// placed exactly at an edge. For conveyors it lets neighbouring strips touch.
constexpr float slack = track::placingSlack;
constexpr float maxHeight = 3.f;

// The test for the member is made at compile time for each type in the variant, so a type without
// an IsMoving member counts as standing still and needs no case here.
bool IsMoving(const TrackObjectData& object) {
    return std::visit(
        [](const auto& values) {
            if constexpr (requires { values.IsMoving; }) {
                return values.IsMoving;
            } else {
                return false;
            }
        },
        object.values);
}

std::string Span(float from, float to) {
    return FieldReader::Format(from) + " to " + FieldReader::Format(to);
}

// Applies exactly one of three rules for x, and their order matters: the side lane lies beside the
// track, so its objects must be picked out before the track's width is considered. Moving targets
// are held to the swing instead of the width.
void CheckAcross(FieldReader& reader, const TrackObjectData& object, const Footprint& footprint) {
    const float x = object.position.x;
    if (footprint.sideLane) {
        if (x < LevelData::sideLaneMinX - slack || x > LevelData::sideLaneMaxX + slack) {
            reader.Report("position", "x " + FieldReader::Format(x) +
                                          " is off the slide ray's lane beside the track, x " +
                                          Span(LevelData::sideLaneMinX, LevelData::sideLaneMaxX));
        }
        return;
    }
    if (IsMoving(object)) {
        if (x < LevelData::swingStartX - slack || x > LevelData::swingEndX + slack) {
            reader.Report("position", "x " + FieldReader::Format(x) +
                                          ": a moving target must start within its swing, x " +
                                          Span(LevelData::swingStartX, LevelData::swingEndX));
        }
        return;
    }
    // The position is the object's centre, so the limit shrinks by half its width. On a track of
    // half width 2, an object 1 wide could stand at x -1.5 to 1.5.
    const float reach = LevelData::trackHalfWidth - footprint.halfWidth;
    if (std::abs(x) > reach + slack) {
        reader.Report("position", "x " + FieldReader::Format(x) + " is off the track: this " +
                                      std::string(object.TypeName()) + " is " +
                                      FieldReader::Format(footprint.halfWidth * 2.f) +
                                      " wide, so x must be " + Span(-reach, reach));
    }
}

// The footprint comes from the object's values, so these must have been read before. Height is
// checked for the position alone, depth for both ends: on a track of length 50, an object with
// halfDepth 0.5 may stand at z 0.5 to 49.5, give or take the slack.
void CheckPlacement(FieldReader& reader, const TrackObjectData& object, float length) {
    const Footprint footprint = object.Type().FootprintOf(object.values);
    CheckAcross(reader, object, footprint);
    const float y = object.position.y;
    if (y < -slack || y > maxHeight + slack) {
        reader.Report("position", "y " + FieldReader::Format(y) + " is off the track, y " +
                                      Span(0.f, maxHeight));
    }
    const float z = object.position.z;
    if (z - footprint.halfDepth < -slack || z + footprint.halfDepth > length + slack) {
        reader.Report("position", "z " + FieldReader::Format(z) +
                                      " puts the object off the track, which runs z " +
                                      Span(0.f, length));
    }
}

// What the whole-level checks need to know of a read entry.
struct ReadObject {
    TrackObjectData object;
    std::string where;
};

// Gives nothing only when the element is not an object or its type is missing or unknown. A fault
// in another field still gives an object, so the whole-level checks can find more to report.
// `where` is filled in either way, and the caller keeps it for later messages.
std::optional<TrackObjectData> ReadEntry(const JsonValue& element, const std::string& fileName,
                                         std::size_t index, float length,
                                         std::vector<std::string>& problems, std::string& where) {
    where = fileName + ": entry " + std::to_string(index);
    if (!element.IsObject()) {
        problems.push_back(where + ": expected an object, found " + element.KindName());
        return std::nullopt;
    }
    // Messages name the entry by its type as soon as it has a readable one.
    if (const JsonValue tag = element.Member("type"); tag.IsString() && !tag.AsString().empty()) {
        where += " (" + tag.AsString() + ")";
    }
    std::string type;
    // Created only now because messages start with the text of `where`, which had to be complete
    // first.
    FieldReader reader(element, where, problems);
    if (!reader.Text("type", type, Need::Required)) {
        return std::nullopt;
    }
    const TrackObjectType* kind = TrackObjectTypes::Find(type);
    if (!kind) {
        reader.Report("type", "unknown type \"" + type +
                                  "\" (known: " + TrackObjectTypes::KnownNames() + ")");
        return std::nullopt;
    }
    TrackObjectData object;
    const bool placed = reader.Point("position", object.position, Need::Required);
    object.values = kind->read(reader, object.position);
    reader.ReportUnknownFields();
    // Without a valid position the check would judge the default one and add a misleading second
    // message.
    if (placed) {
        CheckPlacement(reader, object, length);
    }
    return object;
}

// The first GunReward in file order sets the finish; later ones are reported as duplicates and not
// measured against it.
void CheckFinish(const std::string& fileName, const std::vector<ReadObject>& entries,
                 std::vector<std::string>& problems) {
    const auto isReward = [](const ReadObject& entry) {
        return entry.object.Is<track::GunReward>();
    };
    const auto reward = std::find_if(entries.begin(), entries.end(), isReward);
    if (reward == entries.end()) {
        problems.push_back(fileName + ": no GunReward entry: the level could never be won");
        return;
    }
    const float finish = reward->object.position.z;
    for (const ReadObject& entry : entries) {
        // A reader over a null value serves only to word the report; no member is read through it.
        FieldReader reader(JsonValue(), entry.where, problems);
        // Compares addresses, not contents, so a second reward with the same values is still
        // recognised as another entry.
        if (&entry != &*reward && isReward(entry)) {
            reader.Report("type",
                          "a level has one GunReward, and " + reward->where + " is already one");
            continue;
        }
        // The far end counts, not the centre: with the finish at z 40, an object at z 39 with
        // halfDepth 3 reaches 42 and is reported.
        const Footprint footprint = entry.object.Type().FootprintOf(entry.object.values);
        if (!isReward(entry) && !footprint.sideLane &&
            entry.object.position.z + footprint.halfDepth > finish + slack) {
            reader.Report("position", "z " + FieldReader::Format(entry.object.position.z) +
                                          " reaches past the GunReward at z " +
                                          FieldReader::Format(finish) +
                                          "; only crushers may stand beyond the finish");
        }
    }
}

// Leaving any strip restores the normal speed, so strips that overlap would cancel each other.
// Sorted by where they start, each strip is checked against the one reaching furthest among
// those before it, so a file of many strips is not compared pair by pair.
void CheckConveyorsApart(const std::vector<ReadObject>& entries,
                         std::vector<std::string>& problems) {
    struct Strip {
        float from;
        float to;
        // Points into `entries`, which stays unchanged while the strips are in use.
        const ReadObject* entry;
    };
    std::vector<Strip> strips;
    for (const ReadObject& entry : entries) {
        if (entry.object.Is<track::Conveyor>()) {
            // The position is the middle of the strip: at z 10 with length 4 it covers z 8 to 12.
            const float half = entry.object.As<track::Conveyor>().length * 0.5f;
            strips.push_back(
                {entry.object.position.z - half, entry.object.position.z + half, &entry});
        }
    }
    // Being stable, the sort leaves strips with the same start in file order, so the later entry
    // is the one reported as overlapping.
    std::stable_sort(strips.begin(), strips.end(),
                     [](const Strip& a, const Strip& b) { return a.from < b.from; });
    const Strip* furthest = nullptr;
    for (const Strip& strip : strips) {
        // Comparing with the previous strip alone would miss overlaps. For strips 0 to 10, 2 to 4
        // and 6 to 8, the third is clear of the second but lies inside the first, which is still
        // the furthest.
        if (furthest && strip.from < furthest->to - slack && furthest->from < strip.to - slack) {
            FieldReader(JsonValue(), strip.entry->where, problems)
                .Report("position", "the strip (z " + Span(strip.from, strip.to) + ") overlaps " +
                                        furthest->entry->where + " (z " +
                                        Span(furthest->from, furthest->to) + ")");
        }
        if (!furthest || strip.to > furthest->to) {
            furthest = &strip;
        }
    }
}

// Gives nothing when the file cannot be read any further. Otherwise it returns the level even if
// problems were found, so the caller must look at `problems` before using it.
std::optional<LevelData> ParseLevel(const std::string& fileName, std::string_view text,
                                    std::vector<std::string>& problems) {
    std::string parseError;
    const std::optional<JsonValue> root = JsonValue::Parse(text, parseError);
    if (!root) {
        problems.push_back(fileName + ": not valid JSON " + parseError);
        return std::nullopt;
    }
    if (!root->IsObject()) {
        problems.push_back(fileName + ": expected an object at the top, found " + root->KindName());
        return std::nullopt;
    }
    LevelData level;
    level.file = fileName;
    FieldReader reader(*root, fileName, problems);
    reader.Text("name", level.name, Need::Required);
    // The length is read before the entries because their placement is checked against it.
    const bool hasLength =
        reader.Number("length", level.length, {0.f, LevelLoader::kMaxLength, true}, Need::Required);
    const std::optional<std::vector<JsonValue>> elements = reader.Array("objects", Need::Required);
    reader.ReportUnknownFields();
    // Tested only after all top fields were read, so a file given up here has still reported its
    // faults at that level.
    if (!hasLength || !elements) {
        return std::nullopt;
    }
    // Checked before the loop, so an oversized list costs no reading of entries and no flood of
    // messages about them.
    if (elements->size() > LevelLoader::kMaxObjects) {
        reader.Report("objects", "at most " + std::to_string(LevelLoader::kMaxObjects) +
                                     " objects, has " + std::to_string(elements->size()));
        return std::nullopt;
    }
    std::vector<ReadObject> entries;
    // The index counts refused entries too, so the number in a message is the element's position
    // in the file.
    for (std::size_t index = 0; index < elements->size(); ++index) {
        std::string where;
        if (std::optional<TrackObjectData> object =
                ReadEntry((*elements)[index], fileName, index, level.length, problems, where)) {
            entries.push_back({std::move(*object), std::move(where)});
        }
    }
    CheckFinish(fileName, entries, problems);
    CheckConveyorsApart(entries, problems);
    // The objects are moved out only after both checks, which still read them through `entries`.
    for (ReadObject& entry : entries) {
        level.objects.push_back(std::move(entry.object));
    }
    return level;
}

// Accepted levels close ranks: if the second of three files is refused, the third becomes
// levels[1]. No files at all ends in the same error as no valid one, with a count of 0. `source`
// is used only in messages.
std::vector<LevelData> LoadEach(const std::vector<std::pair<std::string, std::string>>& files,
                                std::string_view source) {
    std::vector<LevelData> levels;
    std::vector<std::string> skipped;
    for (const auto& [fileName, text] : files) {
        if (std::optional<LevelData> level = LevelLoader::Parse(fileName, text)) {
            levels.push_back(std::move(*level));
        } else {
            skipped.push_back(fileName);
        }
    }
    if (levels.empty()) {
        Log::Error("Levels: no valid level in '" + std::string(source) + "' (" +
                   std::to_string(files.size()) + " file(s) read); there is nothing to play");
    } else if (!skipped.empty()) {
        std::string names;
        for (const std::string& name : skipped) {
            names += (names.empty() ? "" : ", ") + name;
        }
        Log::Warning("Levels: loaded " + std::to_string(levels.size()) + " of " +
                     std::to_string(files.size()) + " levels; skipped " + names);
    }
    return levels;
}

}  // namespace

std::optional<LevelData> LevelLoader::Parse(std::string_view fileName, std::string_view text) {
    std::vector<std::string> problems;
    std::optional<LevelData> level = ParseLevel(std::string(fileName), text, problems);
    FieldReader::LogProblems("Levels: ", problems);
    // Unlike the catalogue, a level is refused for any problem, even an unknown field, although
    // ParseLevel may have returned one.
    if (!problems.empty()) {
        return std::nullopt;
    }
    return level;
}

std::vector<LevelData> LevelLoader::LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (auto& [name, text] : Resources::LoadAllText(folder)) {
        // The folder is put before the name, so messages and LevelData::file show where the level
        // came from.
        files.emplace_back(std::string(folder) + "/" + name, std::move(text));
    }
    return LoadEach(files, folder);
}

std::vector<LevelData> LevelLoader::LoadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // The error code overloads report a failed listing through `error` instead of throwing, and
    // the loop ends as soon as it is set.
    for (std::filesystem::directory_iterator item(folder, error), end; !error && item != end;
         item.increment(error)) {
        // The comparison is exact, so a file ending in ".JSON" is passed over without a message.
        if (item->path().extension() == ".json") {
            paths.push_back(item->path());
        }
    }
    // A listing that fails part way is logged, but the files found up to then are still loaded.
    if (error) {
        Log::Error("Levels: cannot list '" + folder.string() + "': " + error.message());
    }
    // A directory is listed in no particular order, so sorting is what fixes the order of the
    // levels. It goes by text: "level10.json" comes before "level2.json", while "level02.json"
    // comes before both.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::filesystem::path& path : paths) {
        std::string readError;
        if (std::optional<std::string> text = TextFile::Read(path, readError)) {
            files.emplace_back(path.filename().string(), std::move(*text));
        } else {
            // An unreadable file never enters `files`, so the later summary neither counts it nor
            // names it as skipped; this line is its only mention.
            Log::Error("Levels: " + path.filename().string() + ": cannot be read: " + readError);
        }
    }
    return LoadEach(files, folder.string());
}

}  // namespace content
