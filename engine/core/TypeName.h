#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The class's own name without namespaces or template arguments, as objects named after
// their class expect ("GameManager", not "game::GameManager").
std::string BareTypeName(const std::type_info& type);

template <class T>
std::string BareTypeName() {
    return BareTypeName(typeid(T));
}

}  // namespace engine
