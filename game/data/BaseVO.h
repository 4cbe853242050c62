#pragma once

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "game/data/JsonNode.h"
#include "game/data/TextAsset.h"

// One JSON document of a data table, read from the resources under "Data/".
//
// Records are read into a type through its mapper, a function declared next to the type:
//     void FromJsonText(const std::string& text, Record& out);
// It fills `out` from JSON text by matching member names to field names (usually nlohmann's
// from_json, in the record's .cpp) and throws when the text does not fit. A record that does
// not fit is logged and read as a default record.
class BaseVO {
public:
    virtual ~BaseVO() = default;

    const JsonNode& Data() const { return data; }

    // The parsed root of "Data/" + dataName; a null node, logged, when it is missing or broken.
    static JsonNode LoadData(const std::string& dataName);
    // Parses the text; a root with a member "data" gives that member. False, logged, for text
    // that is not JSON.
    bool LoadData(const TextAsset& textAsset);

    // The whole root as a record.
    template <class T>
    T GetData() const {
        return Map<T>(data);
    }
    // The root's elements as decimal ints; an element that is not one is logged and skipped.
    std::vector<int> GetDataIntArray() const;
    template <class T>
    std::vector<T> GetDatas() const {
        return MapAll<T>(data);
    }
    // The JSON text of the member `key`; a string keeps its quotes.
    std::string GetData(const std::string& key) const;
    template <class T>
    T GetData(const std::string& key) const {
        return Map<T>(data.Member(key));
    }
    template <class T>
    std::vector<T> GetDatas(const std::string& key) const {
        return MapAll<T>(data.Member(key));
    }
    template <class T>
    std::vector<T> GetDatas(const std::string& key_parent, const std::string& key) const {
        return MapAll<T>(data.Member(key_parent).Member(key));
    }
    // Element `level` of the root, counted from 1; a level past the end gives the last one.
    template <class T>
    T GetData(int level) const {
        const std::vector<JsonNode> elements = data.Elements();
        const int index = std::min(level, static_cast<int>(elements.size())) - 1;
        if (index < 0) {
            ReportNoLevel(level);
            return T{};
        }
        return Map<T>(elements[index]);
    }
    // Nothing when the member `key` is null or absent, else the member as a `T`.
    template <class T>
    std::optional<T> GetData(const std::string& key, std::type_identity<T> /*type*/) const {
        const JsonNode member = data.Member(key);
        if (member.IsNull()) {
            return std::nullopt;
        }
        return Map<T>(member);
    }
    // Element `level` of the root, counted from 1, without the clamp: null past the end.
    JsonNode GetData(int level) const;
    // Member names with every double-quote character removed.
    std::vector<std::string> GetKeys() const;
    std::vector<std::string> GetKeys(const std::string& key) const;

protected:
    // Takes the member "data" of "Data/" + dataName as the root.
    void LoadDataLocal(const std::string& dataName);

    JsonNode data;

private:
    template <class T>
    static T Map(const JsonNode& node) {
        T value{};
        try {
            FromJsonText(node.ToString(), value);
        } catch (const std::exception& failure) {
            ReportUnreadable(engine::BareTypeName<T>(), failure.what());
            return T{};
        }
        return value;
    }

    template <class T>
    static std::vector<T> MapAll(const JsonNode& node) {
        std::vector<T> records;
        for (const JsonNode& element : node.Elements()) {
            records.push_back(Map<T>(element));
        }
        return records;
    }

    static void ReportUnreadable(const std::string& typeName, std::string_view reason);
    static void ReportNoLevel(int level);
};
