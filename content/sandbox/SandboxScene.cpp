/*
 * Registers the callback that builds the sandbox, and reports on the result by reading the live
 * world. Summary keeps no state of its own: it finds components by type and plain objects by name,
 * so the names must match those given in SandboxTrack and SandboxHud.
 */
#include "content/sandbox/SandboxScene.h"

#include <cstdio>

#include "content/sandbox/SandboxBurstTimer.h"
#include "content/sandbox/SandboxDragMover.h"
#include "content/sandbox/SandboxHud.h"
#include "content/sandbox/SandboxProbe.h"
#include "content/sandbox/SandboxTrack.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

namespace content {

using namespace engine;

namespace {

constexpr const char* kLaunchesKey = "SandboxLaunches";

// Returns the first living object with the name, or null; later objects of the same name are
// ignored.
const GameObject* FindByName(const std::string& name) {
    for (const auto& object : World::Current().Objects()) {
        if (object->IsAlive() && object->Name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

}  // namespace

void SandboxScene::Register() {
    // The work sits in the callback, so launches are counted when the scene is built and not when
    // it is registered.
    SceneManager::Get().RegisterScene(kName, [](Scene&) {
        PreferenceStore& prefs = World::Current().Prefs();
        prefs.SetInt(kLaunchesKey, prefs.GetInt(kLaunchesKey) + 1);
        // The track is built first, as the argument, because the HUD needs its runner and burst
        // timer.
        SandboxHud::Build(SandboxTrack::Build());
    });
}

std::string SandboxScene::Summary() {
    const auto* probe = Object::FindFirstObjectOfType<SandboxProbe>();
    const auto* burst = Object::FindFirstObjectOfType<SandboxBurstTimer>();
    const auto* mover = Object::FindFirstObjectOfType<SandboxDragMover>();
    const GameObject* slider = FindByName("Slider");
    const GameObject* runner = FindByName("Runner");
    const GameObject* barFill = FindByName("BarFill");
    const Image* bar = barFill ? barFill->GetComponent<Image>() : nullptr;
    char text[480];
    // Whatever wasn't found is printed as 0, and a text too long for the buffer is cut short but
    // still terminated.
    std::snprintf(
        text, sizeof text,
        "Sandbox: %d frames, %.2f s of game time, blade turned %.0f degrees, routine "
        "ticked %d times, slider at x %.2f, launches stored: %d, particle bursts %d, "
        "drags %d, runner at x %.2f, bar filled %.2f",
        Time::frameCount, Time::time, probe ? probe->degreesTurned : 0.f,
        probe ? probe->secondsTicked : 0, slider ? slider->GetTransform().LocalPosition().x : 0.f,
        World::Current().Prefs().GetInt(kLaunchesKey), burst ? burst->bursts : 0,
        mover ? mover->dragsBegun : 0, runner ? runner->GetTransform().LocalPosition().x : 0.f,
        bar ? bar->FillAmount() : 0.f);
    return text;
}

}  // namespace content
