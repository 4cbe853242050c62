#pragma once

#include <thread>
#include <utility>

namespace engine {

// std::jthread where the standard library has it; elsewhere (libc++ 14, the browser build's) a
// thread that joins when it goes out of scope, which is all the game asks of it.
#if __cpp_lib_jthread >= 201911L
using JoiningThread = std::jthread;
#else
class JoiningThread {
public:
    template <class F>
    explicit JoiningThread(F&& work) : thread(std::forward<F>(work)) {}
    JoiningThread(JoiningThread&&) noexcept = default;
    JoiningThread& operator=(JoiningThread&&) = delete;
    ~JoiningThread() {
        if (thread.joinable()) {
            thread.join();
        }
    }

private:
    std::thread thread;
};
#endif

}  // namespace engine
