#pragma once

#include <functional>

namespace engine {

// Files that must outlive the run (the save, analytics and ad revenue records) are written
// through the C library, which is enough on a desktop. Some storage only keeps what it is told
// to keep (a browser's database behind an in-memory file system): there the platform sets a
// hook, and the world calls it at the end of any frame in which such a file was written.
class StorageSync {
public:
    using Hook = std::function<void()>;

    // Empty: nothing to do (the desktop).
    static void SetHook(Hook hook);
    // A durable file was written or appended to.
    static void Written();
    // Calls the hook once if anything was written since the last commit.
    static void Commit();
};

}  // namespace engine
