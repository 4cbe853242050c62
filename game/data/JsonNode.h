#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One value of a parsed JSON document (object, array, string, number, bool or null), read by
// key or position and written back as JSON text. Lookups that miss give a null node. Copies
// share the parsed value, which never changes.
class JsonNode {
public:
    // A null node.
    JsonNode();
    ~JsonNode();
    JsonNode(const JsonNode&);
    JsonNode& operator=(const JsonNode&);

    // The document's root, or nothing with the parser's reason in `error`.
    static std::optional<JsonNode> Parse(std::string_view text, std::string& error);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    // Whether an object has a member of that name.
    bool Has(std::string_view key) const;
    JsonNode Member(std::string_view key) const;
    JsonNode At(int index) const;
    // The elements of an array; empty for anything else.
    std::vector<JsonNode> Elements() const;
    // The member names of an object, in document order; empty for anything else.
    std::vector<std::string> Keys() const;
    // Compact JSON text: a string keeps its quotes, a null node is "null".
    std::string ToString() const;

private:
    struct Value;
    explicit JsonNode(std::shared_ptr<const Value> value);

    std::shared_ptr<const Value> value;
};
