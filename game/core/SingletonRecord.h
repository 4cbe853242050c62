#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The component that a component singleton hands out. It is kept as a Ref so that a record
// whose object went away without a destruction step (a world torn down at the end of a test)
// reads as empty instead of dangling.
template <class T>
class SingletonRecord {
public:
    T* Get() const { return record.Get(); }
    void Set(T* value) { record = value; }
    void Clear() { record.Reset(); }

    // Records `self` when nothing live is recorded. When another component holds the record,
    // the earlier one wins: `self`'s whole object is destroyed and false is returned.
    bool Claim(T& self) {
        if (!record) {
            record = &self;
            return true;
        }
        if (record.Get() != &self) {
            engine::Object::Destroy(self.GetGameObject());
            return false;
        }
        return true;
    }

    // Clears the record only when `self` holds it; a destroyed duplicate leaves it alone.
    void Release(const T& self) {
        if (record.Get() == &self) {
            record.Reset();
        }
    }

private:
    engine::Ref<T> record;
};
