#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// A named recipe for an object tree, the code form of what an editor would save as a prefab.
// Building it creates a fresh tree every time; nothing is shared between copies.
class Template : public Object {
public:
    // Builds the tree under `parent` (nullptr: a root of the scene being built or the active
    // scene) and returns its root.
    using Builder = std::function<GameObject&(Transform* parent)>;

    Template(std::string name, Builder builder);

    // Runs the builder; the creation and enable steps of the new objects run once the whole
    // tree exists, so a builder can set fields after adding a component.
    GameObject& Instantiate(Transform* parent = nullptr) const;

private:
    Builder builder;
};

}  // namespace engine
