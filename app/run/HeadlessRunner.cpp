/*
 * Takes one stepped FrameLoop from Create through Run to Finish, or returns Create's code on
 * failure.
 */
#include "app/run/HeadlessRunner.h"

#include <memory>

#include "app/run/FrameLoop.h"

namespace app {

int HeadlessRunner::Run() {
    int code = 0;
    std::unique_ptr<FrameLoop> loop = FrameLoop::Create(options, FrameLoop::Pace::Stepped, code);
    if (!loop) {
        return code;
    }
    loop->Run();
    return loop->Finish();
}

}  // namespace app
