#include "content/sandbox/SandboxScene.h"

#include <cstdio>

#include "content/sandbox/SandboxProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"

namespace content {

using namespace engine;

namespace {
constexpr const char* kLaunchesKey = "SandboxLaunches";
}

void SandboxScene::Register() {
    SceneManager::Get().RegisterScene(kName, [](Scene&) {
        PreferenceStore& prefs = World::Current().Prefs();
        prefs.SetInt(kLaunchesKey, prefs.GetInt(kLaunchesKey) + 1);
        GameObject& blade = GameObject::Create("Blade");
        blade.AddComponent<SandboxProbe>();
    });
}

std::string SandboxScene::Summary() {
    const auto* probe = Object::FindFirstObjectOfType<SandboxProbe>();
    char text[256];
    std::snprintf(text, sizeof text,
                  "Sandbox: %d frames, %.2f s of game time, blade turned %.0f degrees, routine "
                  "ticked %d times, launches stored: %d",
                  Time::frameCount, Time::time, probe ? probe->degreesTurned : 0.f,
                  probe ? probe->secondsTicked : 0, World::Current().Prefs().GetInt(kLaunchesKey));
    return text;
}

}  // namespace content
