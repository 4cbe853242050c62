#pragma once

#include <string>

namespace content {

// The engine's front end on show before the game exists: a lit track with a spinning blade, a
// gate with its value on it, bullets, a particle burst, and a screen UI with a title, a
// swinging bar, a button that clicks and bursts, and a drag that steers the runner cube. It
// also keeps a launch count in the preference store.
class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";
    static void Register();
    // What the sandbox did so far, for the closing line of a run.
    static std::string Summary();
};

}  // namespace content
