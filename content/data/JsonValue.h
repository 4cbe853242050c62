#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// A read-only view of one value in a parsed JSON document. It keeps the document alive, so
// views can be handed around freely; a lookup that misses gives a null view. It exists so the
// loaders' headers never pull the JSON library in.
class JsonValue {
public:
    // A null value.
    JsonValue();

    // The document's root, or nothing with the reader's reason (the path to the field, what
    // was expected and found) in `error`.
    static std::optional<JsonValue> Parse(std::string_view text, std::string& error);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsNumber() const;
    // A number written without a fraction or exponent.
    bool IsWholeNumber() const;
    bool IsBool() const;
    bool IsString() const;
    // "a string", "an array"...: what a message says was found instead of what was expected.
    std::string KindName() const;

    // Each gives the value when it has that kind, else a zero value; a whole number beyond
    // the signed range gives the largest one.
    double AsNumber() const;
    long long AsWholeNumber() const;
    bool AsBool() const;
    std::string AsString() const;

    bool Has(std::string_view key) const;
    JsonValue Member(std::string_view key) const;
    // Member names of an object in document order; empty for anything else.
    std::vector<std::string> Keys() const;
    // Elements of an array; empty for anything else.
    std::vector<JsonValue> Elements() const;

private:
    // Points into the document and shares its ownership.
    explicit JsonValue(std::shared_ptr<const void> node);

    std::shared_ptr<const void> node;
};

}  // namespace content
