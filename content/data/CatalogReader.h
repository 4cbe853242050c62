#pragma once

#include <optional>
#include <string_view>

#include "content/data/Catalog.h"

namespace content {

// Reads the item catalogue's text. A fault in a record is logged with the file, the list, the
// index and the field, and that field keeps its default; the record itself stays, because ids
// index the lists and dropping one would shift every later id. A text that is not JSON or
// yields no gun at all gives nothing, with one line saying so.
class CatalogReader {
public:
    // `fileName` only names the source in messages.
    static std::optional<Catalog> Parse(std::string_view fileName, std::string_view text);
};

}  // namespace content
