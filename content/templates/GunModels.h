#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Revolvers on show (the prize at the finish line, the double-gun pickup): seen side on, the
// barrel along local +X, about 1 long, standing on local y 0. Each gun id has its own colour
// and later guns are a little larger.
class GunModels {
public:
    static engine::GameObject& Build(engine::Transform& parent, int gunId, const std::string& name);
};

}  // namespace content
