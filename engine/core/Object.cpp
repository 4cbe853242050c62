/*
 * Gives each object the next instance id and its own liveness block, marked dead at the latest on
 * destruction.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name(std::move(name)), instanceId(nextInstanceId++), liveness(std::make_shared<Liveness>()) {}

Object::~Object() {
    MarkDead();
}

}  // namespace engine
