#pragma once

#include "content/sandbox/SandboxTrack.h"

namespace content {

// The screen-space half of the sandbox: a title, a bar whose fill swings back and forth, a
// button that clicks and bursts the particles, and a drag surface behind it all that steers
// the runner.
class SandboxHud {
public:
    static void Build(const SandboxTrack::Parts& parts);
};

}  // namespace content
