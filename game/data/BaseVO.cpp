/*
 * Turns the JSON text of a table into the `data` node that the lookups read. The text comes from a
 * named resource or from a ready text asset, and both go through ParseReported, which logs a
 * failure under the source's name. A lookup that misses gives a null node instead of an error, so
 * calls can be chained without checks in between.
 */
#include "game/data/BaseVO.h"

#include <charconv>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"

using namespace engine;

namespace {

const std::string kDataFolder = "Data/";

std::optional<JsonNode> ParseReported(std::string_view text, const std::string& source) {
    std::string error;
    std::optional<JsonNode> root = JsonNode::Parse(text, error);
    if (!root) {
        Log::Error("Data: '" + source + "' is not valid JSON and is skipped: " + error);
    }
    return root;
}

std::vector<std::string> KeysWithoutQuotes(const JsonNode& node) {
    std::vector<std::string> keys = node.Keys();
    for (std::string& key : keys) {
        std::erase(key, '"');
    }
    return keys;
}

}  // namespace

JsonNode BaseVO::LoadData(const std::string& dataName) {
    const std::string path = kDataFolder + dataName;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Data: no text resource '" + path + "'");
        return {};
    }
    // Text that does not parse becomes a null node, so the caller can still ask it for a member
    // and gets null again.
    return ParseReported(*text, path).value_or(JsonNode());
}

bool BaseVO::LoadData(const TextAsset& textAsset) {
    std::optional<JsonNode> root = ParseReported(textAsset.text, textAsset.name);
    // A failed parse returns before `data` is touched, so the table read earlier stays in place.
    if (!root) {
        return false;
    }
    // `{"data":[1,2]}` gives `[1,2]`, while a bare `[1,2]` is taken whole.
    data = root->Has("data") ? root->Member("data") : *root;
    return true;
}

void BaseVO::LoadDataLocal(const std::string& dataName) {
    // There is no fallback to the whole root here: without a member "data" the table becomes null.
    data = LoadData(dataName).Member("data");
}

std::vector<int> BaseVO::GetDataIntArray() const {
    std::vector<int> values;
    for (const JsonNode& element : data.Elements()) {
        const std::string text = element.ToString();
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse must use up the whole text. "1.5" stops at the dot after reading 1, and
        // 3000000000 is out of range for a 32-bit int, so both are skipped.
        if (error != std::errc() || end != text.data() + text.size()) {
            Log::Error("Data: '" + text + "' is not a whole number and is skipped");
            continue;
        }
        values.push_back(value);
    }
    return values;
}

std::string BaseVO::GetData(const std::string& key) const {
    return data.Member(key).ToString();
}

JsonNode BaseVO::GetData(int level) const {
    // Level 1 is index 0; level 0 becomes index -1, which gives a null node.
    return data.At(level - 1);
}

std::vector<std::string> BaseVO::GetKeys() const {
    return KeysWithoutQuotes(data);
}

std::vector<std::string> BaseVO::GetKeys(const std::string& key) const {
    return KeysWithoutQuotes(data.Member(key));
}

void BaseVO::ReportUnreadable(const std::string& typeName, std::string_view reason) {
    Log::Error("Data: a record does not fit " + typeName +
               " and is read as empty: " + std::string(reason));
}

void BaseVO::ReportNoLevel(int level) {
    Log::Error("Data: no element for level " + std::to_string(level));
}
