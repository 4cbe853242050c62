#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Callback;

// A copyable function wrapper like std::function, but with room for captures of up to
// kInlineBytes in the object itself, whatever they are. std::function keeps only small,
// trivially copyable captures inline, so a lambda holding a Ref (a shared liveness block) costs
// a heap allocation each time it is made; tween and effect callbacks are made during play, many
// per second. Larger captures still work, on the heap.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    static constexpr std::size_t kInlineBytes = 48;

    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class F, class Fn = std::decay_t<F>>
    requires(!std::is_same_v<Fn, Callback> && std::is_invocable_r_v<R, Fn&, Args...>)
        Callback(F&& function) {
        // An empty std::function or a null function pointer makes an empty callback.
        if constexpr (std::is_constructible_v<bool, const Fn&>) {
            if (!static_cast<bool>(function)) {
                return;
            }
        }
        if constexpr (Fits<Fn>()) {
            ::new (static_cast<void*>(storage)) Fn(std::forward<F>(function));
            ops = &InlineOps<Fn>::table;
        } else {
            *reinterpret_cast<Fn**>(storage) = new Fn(std::forward<F>(function));
            ops = &HeapOps<Fn>::table;
        }
    }

    Callback(const Callback& other) : ops(other.ops) {
        if (ops) {
            ops->copy(storage, other.storage);
        }
    }
    Callback(Callback&& other) noexcept : ops(other.ops) {
        if (ops) {
            ops->move(storage, other.storage);
            other.ops = nullptr;
        }
    }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            Callback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            ops = std::exchange(other.ops, nullptr);
            if (ops) {
                ops->move(storage, other.storage);
            }
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    friend bool operator==(const Callback& callback, std::nullptr_t) { return !callback; }

    // Calling an empty callback is a programming error, as with std::function.
    R operator()(Args... args) const {
        return ops->call(const_cast<unsigned char*>(storage), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        // Move leaves the source's storage destroyed; the caller drops its ops.
        void (*move)(void* to, void* from);
        void (*copy)(void* to, const void* from);
        void (*destroy)(void* self);
    };

    template <class Fn>
    static constexpr bool Fits() {
        return sizeof(Fn) <= kInlineBytes && alignof(Fn) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Fn>;
    }

    template <class Fn>
    struct InlineOps {
        static Fn& Get(void* self) { return *std::launder(static_cast<Fn*>(self)); }
        static R Call(void* self, Args&&... args) {
            return static_cast<R>(Get(self)(std::forward<Args>(args)...));
        }
        static void Move(void* to, void* from) {
            ::new (to) Fn(std::move(Get(from)));
            Get(from).~Fn();
        }
        static void Copy(void* to, const void* from) {
            ::new (to) Fn(Get(const_cast<void*>(from)));
        }
        static void Destroy(void* self) { Get(self).~Fn(); }
        static constexpr Ops table{&Call, &Move, &Copy, &Destroy};
    };

    template <class Fn>
    struct HeapOps {
        static Fn*& Get(void* self) { return *static_cast<Fn**>(self); }
        static R Call(void* self, Args&&... args) {
            return static_cast<R>((*Get(self))(std::forward<Args>(args)...));
        }
        static void Move(void* to, void* from) { *static_cast<Fn**>(to) = Get(from); }
        static void Copy(void* to, const void* from) {
            *static_cast<Fn**>(to) = new Fn(*Get(const_cast<void*>(from)));
        }
        static void Destroy(void* self) { delete Get(self); }
        static constexpr Ops table{&Call, &Move, &Copy, &Destroy};
    };

    void Reset() {
        if (ops) {
            std::exchange(ops, nullptr)->destroy(storage);
        }
    }

    alignas(std::max_align_t) unsigned char storage[kInlineBytes];
    const Ops* ops = nullptr;
};

}  // namespace engine
