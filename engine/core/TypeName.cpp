#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string BareTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop template arguments first so their namespaces do not confuse the scope search.
    if (auto angle = full.find('<'); angle != std::string::npos) {
        full.erase(angle);
    }
    if (auto scope = full.rfind("::"); scope != std::string::npos) {
        full.erase(0, scope + 2);
    }
    return full;
}

}  // namespace engine
