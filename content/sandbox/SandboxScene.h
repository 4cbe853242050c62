#pragma once

#include <string>

namespace content {

// A small scene that exercises the engine end to end (objects, a routine, a tween, the
// preference store) so the build has something to run before the game exists.
class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    static void Register();
    // What the sandbox did so far, for the closing line of a run.
    static std::string Summary();
};

}  // namespace content
