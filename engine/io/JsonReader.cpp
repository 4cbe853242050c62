/*
 * Parses JSON as a stream of events: CheckedBuilder receives each one, tests it against the limits
 * and hands it to the library's own document builder. A stack of open arrays and objects follows
 * along, so a failure can say where it happened. An event that returns false ends the parse, and
 * the caller gets no document but a filled JsonProblem. The public functions differ only in the
 * document type, the limits and whether the text comes from a file, and they meet in ReadChecked.
 */
#include "engine/io/JsonReader.h"

#include "engine/io/TextFile.h"

#include <nlohmann/json.hpp>

#include <cstdio>

namespace engine {
namespace {

constexpr std::size_t kShownChars = 40;

// A message quotes outside text: control bytes and bytes past ASCII are written as escapes, so
// a line stays one line of valid UTF-8 whatever the file held.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Where char is signed, 0xE9 would be negative and be printed as more than two hex digits;
        // the cast makes it 233.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            shown += escape;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string Cut(std::string text) {
    return text.size() > kShownChars ? text.substr(0, kShownChars) + "..." : text;
}

template <class Json>
std::string ShownValue(const Json& value) {
    // Indent -1 keeps the text on one line. The whole value is written before it is cut, so a huge
    // value costs its full length even for a short message.
    return Cut(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// One open array or object while the document is read.
struct Open {
    bool isObject = false;
    int members = 0;
    std::string key;
    // The element being read in an array; -1 before the first.
    long long index = -1;
};

// Builds the document through the library's own builder and stops it at the first limit,
// knowing at every moment the path to the value being read.
template <class Json>
class CheckedBuilder {
public:
    using Integer = typename Json::number_integer_t;
    using Unsigned = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    // The false stops the library's builder from throwing on a parse error. The document, limits
    // and problem are held by reference and must outlive this object.
    CheckedBuilder(Json& result, const JsonReader::Limits& limits, JsonProblem& problem)
        : dom(result, false), limits(limits), problem(problem) {}

    // Value() comes first in each of these, so the array index already names this element when the
    // library stores it. In [5, "a"] it goes from -1 to 0, then to 1.
    bool null() { return Value() && dom.null(); }
    bool boolean(bool value) { return Value() && dom.boolean(value); }
    bool number_integer(Integer value) { return Value() && dom.number_integer(value); }
    bool number_unsigned(Unsigned value) { return Value() && dom.number_unsigned(value); }
    bool number_float(Float value, const String& text) {
        return Value() && dom.number_float(value, text);
    }
    bool string(String& value) { return Value() && dom.string(value); }
    bool binary(Binary& value) { return Value() && dom.binary(value); }

    // Enter() runs first, so a container past the depth limit is refused before the library
    // creates it.
    bool start_object(std::size_t size) { return Enter(true) && dom.start_object(size); }
    bool key(String& name) {
        Open& object = open.back();
        // Stored before the limit is tested, so the path of a refusal ends in the member that was
        // one too many. A repeated key counts again: this counts the keys read, not the distinct
        // ones.
        object.key = name;
        if (limits.maxMembers > 0 && ++object.members > limits.maxMembers) {
            return Fail("an object of at most " + std::to_string(limits.maxMembers) + " members",
                        "member " + std::to_string(object.members));
        }
        return dom.key(name);
    }
    bool end_object() {
        // The parent is on top again, with its index already counting the container that just
        // closed.
        open.pop_back();
        return dom.end_object();
    }
    bool start_array(std::size_t size) { return Enter(false) && dom.start_array(size); }
    bool end_array() {
        open.pop_back();
        return dom.end_array();
    }

    bool parse_error(std::size_t, const std::string& token, const nlohmann::detail::exception& ex) {
        // The lexer's own words after "parse error at line L, column C: ", with that place.
        const std::string what = ex.what();
        const std::string::size_type at = what.find(" at line ");
        const std::string::size_type colon = what.find(": ", at == std::string::npos ? 0 : at);
        std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        const std::string place =
            at == std::string::npos ? std::string() : what.substr(at + 4, colon - at - 4);
        // The parser was after the next element of the innermost array when it stopped.
        if (!open.empty() && !open.back().isObject) {
            // In [1, x] the 1 left the index at 0, so the error is reported at element 1.
            ++open.back().index;
        }
        // The library's id for a number too large to store, such as 1e999.
        if (ex.id == 406) {
            return Fail("a number within the range of a double", Printable(Cut(token)));
        }
        // Bad UTF-8 shares its id with other syntax errors, so it is told apart by the library's
        // wording. If a library update rewords it, such text falls through to the general message
        // below.
        if (detail.find("ill-formed UTF-8") != std::string::npos) {
            const unsigned char last = token.empty() ? 0 : static_cast<unsigned char>(token.back());
            char byte[8];
            std::snprintf(byte, sizeof byte, "0x%02X", last);
            return Fail("UTF-8 text", std::string("the byte ") + byte + " (" + place + ")");
        }
        return Fail("valid JSON", Printable(detail) + (place.empty() ? "" : " (" + place + ")"));
    }

    bool Failed() const { return failed; }

private:
    // Every value counts as one element of the array it is in.
    bool Value() {
        // Members of an object are counted in key() instead, and a value at the top has no parent
        // to count in. The result is true so that calls can chain with &&.
        if (!open.empty() && !open.back().isObject) {
            ++open.back().index;
        }
        return true;
    }

    bool Enter(bool isObject) {
        // Must come before the push: the new container is an element of its parent, and afterwards
        // the top of the stack would be the container itself.
        Value();
        // The stack holds the levels already open, so with a limit of 64 the 64th is accepted and
        // the next is refused as "level 65".
        if (static_cast<int>(open.size()) >= limits.maxDepth) {
            return Fail("at most " + std::to_string(limits.maxDepth) + " levels of nesting",
                        "level " + std::to_string(open.size() + 1));
        }
        Open level;
        level.isObject = isObject;
        open.push_back(std::move(level));
        return true;
    }

    // Called only from Fail(), since every step copies the path built so far.
    JsonPath Path() const {
        JsonPath path;
        for (const Open& level : open) {
            if (level.isObject && level.members > 0) {
                path = path.Key(level.key);
            } else if (!level.isObject && level.index >= 0) {
                path = path.Index(static_cast<std::size_t>(level.index));
            }
        }
        return path;
    }

    // Returns false so that an event can record the problem and stop the parse in one statement.
    // The problem's file is left alone, because ReadCheckedFile has already set it.
    bool Fail(std::string expected, std::string found) {
        failed = true;
        problem.path = Path().Text();
        problem.expected = std::move(expected);
        problem.found = std::move(found);
        return false;
    }

    // Comes from the library's detail namespace, which is not its public interface, so check this
    // class when the library is updated.
    nlohmann::detail::json_sax_dom_parser<Json> dom;
    const JsonReader::Limits& limits;
    JsonProblem& problem;
    // Outermost first, one entry for each container not yet closed; empty at the top of the
    // document.
    std::vector<Open> open;
    bool failed = false;
};

template <class Json>
std::optional<Json> ReadChecked(std::string_view text, JsonProblem& problem,
                                const JsonReader::Limits& limits) {
    // Tested before parsing, so an oversized text costs no more than this comparison.
    if (text.size() > limits.maxBytes) {
        problem.path = JsonPath().Text();
        problem.expected = "at most " + std::to_string(limits.maxBytes) + " bytes";
        problem.found = std::to_string(text.size()) + " bytes";
        return std::nullopt;
    }
    Json result;
    CheckedBuilder<Json> builder(result, limits, problem);
    // Text after the document, as in "{} x", fails too. A failed parse can leave the result half
    // built, so it is dropped rather than returned.
    if (!Json::sax_parse(text, &builder) || builder.Failed()) {
        return std::nullopt;
    }
    return result;
}

template <class Json>
std::optional<Json> ReadCheckedFile(const std::filesystem::path& file, JsonProblem& problem,
                                    const JsonReader::Limits& limits) {
    // Set before reading, so a failure to read and a failure to parse both name the file.
    problem.file = file.string();
    std::string error;
    // The byte limit goes to the read as well, and ReadChecked tests it again on the text.
    const std::optional<std::string> text = TextFile::Read(file, error, limits.maxBytes);
    if (!text) {
        problem.path = JsonPath().Text();
        problem.expected = "a readable file";
        problem.found = std::move(error);
        return std::nullopt;
    }
    return ReadChecked<Json>(*text, problem, limits);
}

}  // namespace

// Returns a longer copy and leaves this path as it was, so one parent can serve many members. The
// key "a/b" becomes "a~1b". Control bytes are then escaped and the result cut, so a segment is for
// showing, not for looking the member up again.
JsonPath JsonPath::Key(std::string_view key) const {
    JsonPath longer = *this;
    std::string segment;
    // A JSON pointer writes "~" as "~0" and "/" as "~1" so a key never reads as two.
    for (const char c : key) {
        segment += c == '~' ? std::string("~0") : c == '/' ? std::string("~1") : std::string(1, c);
    }
    longer.segments.push_back(Cut(Printable(segment)));
    return longer;
}

JsonPath JsonPath::Index(std::size_t index) const {
    JsonPath longer = *this;
    longer.segments.push_back(std::to_string(index));
    return longer;
}

std::string JsonPath::Text() const {
    if (segments.empty()) {
        return "the top";
    }
    std::string text;
    for (const std::string& segment : segments) {
        // Key() has already escaped its segments, so a slash here can only be a separator.
        text += "/" + segment;
    }
    return text;
}

std::string JsonProblem::Describe() const {
    std::string text = file.empty() ? std::string() : "'" + file + "' ";
    return text + "at " + path + ": expected " + expected + ", found " + found;
}

// The templates stay in this source file behind plain functions, so the header needs only the
// library's forward declarations.
std::optional<nlohmann::json> JsonReader::Read(std::string_view text, JsonProblem& problem,
                                               const Limits& limits) {
    return ReadChecked<nlohmann::json>(text, problem, limits);
}

// An overload rather than a default argument, because the default member values of the nested
// Limits cannot be used yet inside the body of JsonReader.
std::optional<nlohmann::json> JsonReader::Read(std::string_view text, JsonProblem& problem) {
    return Read(text, problem, Limits{});
}

std::optional<nlohmann::ordered_json> JsonReader::ReadOrdered(std::string_view text,
                                                              JsonProblem& problem,
                                                              const Limits& limits) {
    return ReadChecked<nlohmann::ordered_json>(text, problem, limits);
}

std::optional<nlohmann::ordered_json> JsonReader::ReadOrdered(std::string_view text,
                                                              JsonProblem& problem) {
    return ReadOrdered(text, problem, Limits{});
}

std::optional<nlohmann::json> JsonReader::ReadFile(const std::filesystem::path& file,
                                                   JsonProblem& problem, const Limits& limits) {
    return ReadCheckedFile<nlohmann::json>(file, problem, limits);
}

// Takes no limits, so files read in document order are held to the defaults.
std::optional<nlohmann::ordered_json> JsonReader::ReadOrderedFile(const std::filesystem::path& file,
                                                                  JsonProblem& problem) {
    return ReadCheckedFile<nlohmann::ordered_json>(file, problem, Limits{});
}

std::string JsonReader::Shown(const nlohmann::json& value) {
    return ShownValue(value);
}

std::string JsonReader::Shown(const nlohmann::ordered_json& value) {
    return ShownValue(value);
}

}  // namespace engine
