#pragma once

#include "game/core/IObjectPool.h"

// An object that a pool hands out: it remembers its pool and can go back to it.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    // The pool that handed it out, or nullptr.
    virtual IObjectPool<>* Orgin() const = 0;
    virtual void Orgin(IObjectPool<>* value) = 0;
    // Called every time the object is handed out, fresh or reused.
    virtual void PrepareToUse() = 0;
    virtual void ReturnToPool() = 0;
};
