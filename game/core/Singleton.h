#pragma once

#include "engine/core/World.h"
#include "engine/core/WorldModule.h"

// Base of the game's plain, process-long objects (the event hub, the data tables, the name
// pool). `T` is the derived class and has a public parameterless constructor.
//
// The instance is made on first access and never released before the engine world ends. The
// game runs one world for the whole process; a test's fresh world therefore starts with fresh
// instances instead of inheriting subscriptions that point into the previous test's objects.
template <class T>
class Singleton {
public:
    static T& Instance() { return engine::World::Current().Module<Slot>().instance; }

private:
    struct Slot : engine::WorldModule {
        T instance;
    };
};
