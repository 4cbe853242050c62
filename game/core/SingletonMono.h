#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SingletonRecord.h"

// A component singleton that never searches or creates: it hands out whichever component woke
// first. No class of the game derives from it.
template <class T>
class SingletonMono : public engine::Behaviour {
public:
    static T* instance() { return record.Get(); }

protected:
    void Awake() override { record.Claim(static_cast<T&>(*this)); }
    // Whoever is destroyed, the record goes: a destroyed duplicate empties it too.
    void OnDestroy() override { record.Clear(); }

private:
    static inline SingletonRecord<T> record;
};
