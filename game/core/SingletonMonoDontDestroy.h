#pragma once

#include "engine/core/Behaviour.h"
#include "game/core/SingletonRecord.h"

// Like SingletonMono, but the recorded component's object survives scene loads. No class of
// the game derives from it.
template <class T>
class SingletonMonoDontDestroy : public engine::Behaviour {
public:
    static T* instance() { return record.Get(); }

protected:
    void Awake() override {
        if (record.Claim(static_cast<T&>(*this))) {
            engine::Object::DontDestroyOnLoad(GetGameObject());
        }
    }

private:
    static inline SingletonRecord<T> record;
};
