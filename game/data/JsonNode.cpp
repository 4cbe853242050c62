/*
 * Wraps parsed JSON in read-only nodes, so that callers never handle the nlohmann type. Parse
 * gives the root, from which lookups give further nodes, each with its own copy of its subtree and
 * thus independent of its parent. A lookup that finds nothing gives an empty node that reads as
 * null, so lookups can be chained without checks between them.
 */
#include "game/data/JsonNode.h"

#include <nlohmann/json.hpp>

#include "engine/io/JsonReader.h"

// Keys in document order, as a table file lists them.
using Json = nlohmann::ordered_json;

struct JsonNode::Value {
    Json json;
};

namespace {

const Json& NullJson() {
    static const Json null;
    return null;
}

}  // namespace

JsonNode::JsonNode() = default;
JsonNode::~JsonNode() = default;
// Copies share one Value through the pointer; this is cheap and sound because the Value is const.
JsonNode::JsonNode(const JsonNode&) = default;
JsonNode& JsonNode::operator=(const JsonNode&) = default;

JsonNode::JsonNode(std::shared_ptr<const Value> value) : value(std::move(value)) {}

std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string& error) {
    engine::JsonProblem problem;
    std::optional<Json> parsed = engine::JsonReader::ReadOrdered(text, problem);
    if (!parsed) {
        error = problem.Describe();
        return std::nullopt;
    }
    return JsonNode(std::make_shared<const Value>(Value{std::move(*parsed)}));
}

bool JsonNode::IsNull() const {
    return !value || value->json.is_null();
}

bool JsonNode::IsObject() const {
    return value && value->json.is_object();
}

bool JsonNode::IsArray() const {
    return value && value->json.is_array();
}

bool JsonNode::Has(std::string_view key) const {
    return IsObject() && value->json.contains(key);
}

// Has() also rejects empty nodes and non-objects, so at() cannot throw for a missing key.
JsonNode JsonNode::Member(std::string_view key) const {
    if (!Has(key)) {
        return {};
    }
    return JsonNode(std::make_shared<const Value>(Value{value->json.at(std::string(key))}));
}

JsonNode JsonNode::At(int index) const {
    if (!IsArray() || index < 0 || index >= static_cast<int>(value->json.size())) {
        return {};
    }
    return JsonNode(std::make_shared<const Value>(Value{value->json.at(index)}));
}

// Copies every element's subtree, so callers should keep the result rather than call again in a
// loop. An object gives an empty list.
std::vector<JsonNode> JsonNode::Elements() const {
    std::vector<JsonNode> elements;
    if (IsArray()) {
        for (const Json& element : value->json) {
            elements.push_back(JsonNode(std::make_shared<const Value>(Value{element})));
        }
    }
    return elements;
}

std::vector<std::string> JsonNode::Keys() const {
    std::vector<std::string> keys;
    if (IsObject()) {
        for (const auto& member : value->json.items()) {
            keys.push_back(member.key());
        }
    }
    return keys;
}

std::string JsonNode::ToString() const {
    // An empty node has no Value to follow and is written as "null".
    return (value ? value->json : NullJson()).dump();
}
