/*
 * Gives views into a parsed nlohmann document through a pointer whose type the header does not
 * reveal. Parse puts the document under shared ownership, and Member and Elements hand out views
 * that share it while pointing at a node inside, so no JSON is copied. The As functions test the
 * kind before converting, because the library throws on a mismatch. All of this relies on the node
 * pointer never being null.
 */
#include "content/data/JsonValue.h"

#include "engine/io/JsonReader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>

namespace content {
namespace {

// ordered_json keeps members in document order, so problems are reported top to bottom.
using Json = nlohmann::ordered_json;

// A local static lives until the program ends, so null views can point at it without owning
// anything.
const Json& NullJson() {
    static const Json null;
    return null;
}

}  // namespace

// The aliasing constructor takes an empty owner but a real address, so Of can dereference a
// default view like any other.
JsonValue::JsonValue() : node(std::shared_ptr<const void>(), &NullJson()) {}

JsonValue::JsonValue(std::shared_ptr<const void> node) : node(std::move(node)) {}

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string& error) {
    engine::JsonProblem problem;
    std::optional<Json> parsed = engine::JsonReader::ReadOrdered(text, problem);
    if (!parsed) {
        error = problem.Describe();
        return std::nullopt;
    }
    // The document is const from here on; nodes therefore keep their addresses, which the views
    // depend on.
    auto document = std::make_shared<const Json>(std::move(*parsed));
    return JsonValue(std::shared_ptr<const void>(document, document.get()));
}

namespace {

// The cast is valid only while node pointers are made from a Json, as they are throughout this
// code.
const Json& Of(const std::shared_ptr<const void>& node) {
    return *static_cast<const Json*>(node.get());
}

}  // namespace

bool JsonValue::IsNull() const {
    return Of(node).is_null();
}

bool JsonValue::IsObject() const {
    return Of(node).is_object();
}

bool JsonValue::IsArray() const {
    return Of(node).is_array();
}

bool JsonValue::IsNumber() const {
    return Of(node).is_number();
}

bool JsonValue::IsWholeNumber() const {
    return Of(node).is_number_integer();
}

bool JsonValue::IsBool() const {
    return Of(node).is_boolean();
}

bool JsonValue::IsString() const {
    return Of(node).is_string();
}

std::string JsonValue::KindName() const {
    const Json& json = Of(node);
    // Whole numbers are tested first, because is_number is true for them as well.
    if (json.is_number_integer()) {
        return "a whole number";
    }
    if (json.is_number()) {
        return "a number";
    }
    if (json.is_object()) {
        return "an object";
    }
    if (json.is_array()) {
        return "an array";
    }
    if (json.is_boolean()) {
        return "true/false";
    }
    if (json.is_string()) {
        return "a string";
    }
    return "null";
}

double JsonValue::AsNumber() const {
    return IsNumber() ? Of(node).get<double>() : 0.0;
}

long long JsonValue::AsWholeNumber() const {
    const Json& json = Of(node);
    // Past the signed range an unsigned number would wrap to a small or negative one.
    if (json.is_number_unsigned() &&
        json.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) {
        return std::numeric_limits<long long>::max();
    }
    return IsWholeNumber() ? json.get<long long>() : 0;
}

bool JsonValue::AsBool() const {
    return IsBool() && Of(node).get<bool>();
}

std::string JsonValue::AsString() const {
    return IsString() ? Of(node).get<std::string>() : std::string();
}

bool JsonValue::Has(std::string_view key) const {
    const Json& json = Of(node);
    return json.is_object() && json.contains(key);
}

// A missing key, a parent that is not an object and a member written as null all give a null view;
// Has tells the last from the others.
JsonValue JsonValue::Member(std::string_view key) const {
    const Json& json = Of(node);
    if (!json.is_object()) {
        return JsonValue();
    }
    const auto found = json.find(key);
    if (found == json.end()) {
        return JsonValue();
    }
    return JsonValue(std::shared_ptr<const void>(node, &*found));
}

std::vector<std::string> JsonValue::Keys() const {
    std::vector<std::string> keys;
    const Json& json = Of(node);
    if (json.is_object()) {
        for (const auto& item : json.items()) {
            keys.push_back(item.key());
        }
    }
    return keys;
}

// The elements share ownership of the document, so they may outlive the view they were taken from.
std::vector<JsonValue> JsonValue::Elements() const {
    std::vector<JsonValue> elements;
    const Json& json = Of(node);
    if (json.is_array()) {
        for (const Json& element : json) {
            elements.push_back(JsonValue(std::shared_ptr<const void>(node, &element)));
        }
    }
    return elements;
}

}  // namespace content
