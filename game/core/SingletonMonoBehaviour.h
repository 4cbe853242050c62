#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"

// Finds the component `T` in the loaded scenes on first use and remembers it. No class of the
// game uses it.
template <class T>
class SingletonMonoBehaviour {
public:
    static T* Instance() {
        if (!record) {
            record = engine::Object::FindFirstObjectOfType<T>();
        }
        if (!record) {
            engine::Log::Error(engine::BareTypeName<T>() + " == null");
        }
        return record.Get();
    }

    static void ClearInstance() { record.Reset(); }

private:
    static inline engine::Ref<T> record;
};
