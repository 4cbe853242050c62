#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

// Vector storage handed on from lists that no longer need it to lists that must grow. Lists
// that fill up and empty again, one object after another (the children of track objects, the
// work they leave for when they go), then stop allocating once the largest of them have been
// seen, instead of each new object growing its own list step by step. Not thread-safe.
template <class T>
class SpareBuffers {
public:
    // The room a list that has none is given first.
    static constexpr std::size_t kFirstRoom = 16;

    // Cheap tests for callers that reach the buffers through a lookup.
    static bool IsFull(const std::vector<T>& list) { return list.size() == list.capacity(); }
    static bool IsSparse(const std::vector<T>& list) {
        return list.capacity() > kFirstRoom && list.size() * 4 <= list.capacity();
    }

    // Makes room in `list` for one more element: its elements move to a spare of at least twice
    // its capacity, or to new storage when there is none, and its old storage is kept.
    void Grow(std::vector<T>& list) {
        if (!IsFull(list)) {
            return;
        }
        const std::size_t wanted = list.capacity() == 0 ? kFirstRoom : list.capacity() * 2;
        std::vector<T> storage = TakeSpare(wanted, static_cast<std::size_t>(-1));
        if (storage.capacity() == 0) {
            storage.reserve(wanted);
        }
        MoveInto(list, std::move(storage));
    }

    // For a list that has lost most of its elements: they move to the smallest spare that holds
    // them, if there is one, and the large storage is kept for lists that grow. The smallest
    // rather than one with headroom: an object that gained children for a while (a target full of
    // bullet holes) then ends up with storage like that of its own making, and the one it had
    // from its making goes on to the next.
    void Shrink(std::vector<T>& list) {
        if (!IsSparse(list)) {
            return;
        }
        std::vector<T> storage = TakeSpare(std::max<std::size_t>(list.size(), 1), list.capacity());
        if (storage.capacity() > 0) {
            MoveInto(list, std::move(storage));
        }
    }

    // Keeps the storage of a list whose elements are done with; the list is left empty.
    void Take(std::vector<T>& list) {
        list.clear();
        if (list.capacity() > 0) {
            spares.push_back(std::move(list));
            list.clear();
        }
    }

private:
    // The smallest spare of a capacity in [atLeast, below), or no storage.
    std::vector<T> TakeSpare(std::size_t atLeast, std::size_t below) {
        auto best = spares.end();
        for (auto it = spares.begin(); it != spares.end(); ++it) {
            const std::size_t capacity = it->capacity();
            if (capacity >= atLeast && capacity < below &&
                (best == spares.end() || capacity < best->capacity())) {
                best = it;
            }
        }
        if (best == spares.end()) {
            return {};
        }
        std::vector<T> storage = std::move(*best);
        spares.erase(best);
        return storage;
    }

    // The list's elements go into `storage`, which the list then uses; its old storage is kept.
    void MoveInto(std::vector<T>& list, std::vector<T>&& storage) {
        storage.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        Take(list);
        list = std::move(storage);
    }

    std::vector<std::vector<T>> spares;
};

}  // namespace engine
