#pragma once

#include <cstdint>

#include "game/core/IObjectPool.h"

template <class T>
class GenericObjectPool;

// An object that a pool hands out: it remembers its pool and can go back to it.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // Goes up each time a pool hands the object out or takes it back, so that whoever keeps a
    // hold on one use of it can tell that use is over, even once the object is out again.
    std::uint32_t Use() const { return use; }
    // The pool that handed it out, or nullptr.
    virtual IObjectPool<>* Orgin() const = 0;
    virtual void Orgin(IObjectPool<>* value) = 0;
    // Called every time the object is handed out, fresh or reused.
    virtual void PrepareToUse() = 0;
    virtual void ReturnToPool() = 0;

private:
    template <class T>
    friend class GenericObjectPool;

    std::uint32_t use = 0;
};
