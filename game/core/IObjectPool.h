#pragma once

namespace engine {
class Object;
}

// A pool of copies of type T: hands one out and takes it back.
//
// IObjectPool<> (T = void) is the untyped side that a pooled object talks to: it takes any
// object back and decides what to do with it.
template <class T = void>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual T* GetPrefabInstance() = 0;
    virtual void ReturnToPool(T* instance) = 0;
};

template <>
class IObjectPool<void> {
public:
    virtual ~IObjectPool() = default;
    virtual void ReturnToPool(engine::Object* instance) = 0;
};
