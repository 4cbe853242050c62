/*
 * Checks form only, length before characters: "12ab34cd" passes, "12AB34CD" and "12ab" fail.
 */
#include "sdk/ads/AppKey.h"

#include <algorithm>

namespace sdk {

bool IsWellFormedAppKey(std::string_view key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace sdk
