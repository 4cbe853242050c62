#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/IPoolable.h"

// Base of every pooled scene object.
class GenericPoolableObject : public engine::Behaviour, public IPoolable {
public:
    IObjectPool<>* Orgin() const override;
    // Pools are scene components; the handle forgets a pool that has been destroyed.
    void Orgin(IObjectPool<>* value) override;
    // Subclasses reset themselves here for their next use.
    void PrepareToUse() override {}
    // Back to the pool that handed it out; an object placed by hand is left as it is.
    void ReturnToPool() override;

private:
    engine::Ref<engine::Object> orgin;
};
