#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// Every reference that a component of the track, the pools or the cylinder needs from its
// template, found unset anywhere under `root` (inactive parts included), as "Type 'object'.field".
// Lists must hold at least one entry and no empty one.
std::vector<std::string> MissingReferences(const engine::GameObject& root);

}  // namespace content
