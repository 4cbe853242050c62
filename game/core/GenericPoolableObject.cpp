/*
 * Keeps the pool as an engine object handle and casts it back to the pool interface whenever it is
 * needed.
 */
#include "game/core/GenericPoolableObject.h"

IObjectPool<>* GenericPoolableObject::Orgin() const {
    return dynamic_cast<IObjectPool<>*>(orgin.Get());
}

void GenericPoolableObject::Orgin(IObjectPool<>* value) {
    orgin = dynamic_cast<engine::Object*>(value);
}

void GenericPoolableObject::ReturnToPool() {
    if (IObjectPool<>* pool = Orgin()) {
        pool->ReturnToPool(static_cast<engine::Object*>(this));
    }
}
