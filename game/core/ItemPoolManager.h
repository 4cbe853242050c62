#pragma once

#include "game/core/GenericObjectPool.h"
#include "game/core/ItemPool.h"

// The pool of bullets, decals and pieces.
class ItemPoolManager : public GenericObjectPool<ItemPool> {
public:
    // A copy of `prefab` (nullptr keeps the pool's template), placed under this manager with
    // no rotation; nullptr when there is nothing to copy.
    ItemPool* GetInstance(engine::Template* prefab);
};
