#include "content/sandbox/SandboxScene.h"

#include <cstdio>

#include "content/sandbox/SandboxProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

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
        // A slider that swings from side to side for as long as the scene runs.
        GameObject& slider = GameObject::Create("Slider");
        slider.GetTransform().SetLocalPosition({-2.f, 0.f, 4.f});
        Tween::LocalMoveX(slider.GetTransform(), 2.f, 1.5f)
            .SetEase(Ease::InOutCubic)
            .SetLoops(-1, LoopType::Yoyo);
    });
}

std::string SandboxScene::Summary() {
    const auto* probe = Object::FindFirstObjectOfType<SandboxProbe>();
    const GameObject* slider = nullptr;
    for (const auto& object : World::Current().Objects()) {
        if (object->IsAlive() && object->Name() == "Slider") {
            slider = object.get();
        }
    }
    char text[320];
    std::snprintf(text, sizeof text,
                  "Sandbox: %d frames, %.2f s of game time, blade turned %.0f degrees, routine "
                  "ticked %d times, slider at x %.2f, launches stored: %d",
                  Time::frameCount, Time::time, probe ? probe->degreesTurned : 0.f,
                  probe ? probe->secondsTicked : 0,
                  slider ? slider->GetTransform().LocalPosition().x : 0.f,
                  World::Current().Prefs().GetInt(kLaunchesKey));
    return text;
}

}  // namespace content
