#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/audio/KivSoundManager.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

// A fresh world with a full-screen canvas (canvas units are screen pixels), buttons pressed
// by finger, a sound manager that knows the given clips, and the analytics sink at hand: what
// the screen and popup tests build their panels on.
class GameUiTestScene : public ::testing::Test {
protected:
    explicit GameUiTestScene(std::initializer_list<std::string> clips) {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetAssetsRoot(std::string(CHAMBER_SOURCE_DIR) + "/assets");
        engine::Screen::SetSize(1080, 1920);
        engine::GameObject& sound = engine::GameObject::Create("KivSoundManager");
        engine::World::BuildScope scope(world);
        KivSoundManager& manager = sound.AddComponent<KivSoundManager>();
        manager.default_audio_source_fx = sound.AddComponent<engine::AudioSource>();
        manager.default_audio_source_music =
            engine::GameObject::Create("Music", &sound.GetTransform())
                .AddComponent<engine::AudioSource>();
        for (const std::string& name : clips) {
            manager.audioClips.push_back(
                std::make_shared<engine::AudioClip>(name, std::vector<float>(441, 0.5f), 44100));
        }
    }
    ~GameUiTestScene() override {
        engine::Screen::SetSize(540, 960);
        engine::Resources::SetAssetsRoot({});
        engine::Log::SetConsoleEnabled(true);
    }

    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent) {
        return *engine::RectTransform::Of(
            engine::GameObject::CreateWith<engine::RectTransform>(name, parent));
    }
    engine::RectTransform& MakeRect(const std::string& name) {
        return MakeRect(name, &canvas.GetTransform());
    }

    // A 200 x 100 button centred on `center` (screen pixels, with the parent at the canvas's
    // lower-left corner); on the canvas without a parent.
    engine::Button& MakeButton(const std::string& name, glm::vec2 center,
                               engine::Transform* parent = nullptr) {
        engine::RectTransform& rect = MakeRect(name, parent ? parent : &canvas.GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(center);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect.GetGameObject().AddComponent<engine::Button>();
    }

    // Down and up at the middle of the button, as a finger would.
    static void Tap(const engine::Button& button) {
        const glm::vec2 at =
            engine::RectTransform::Of(button.GetGameObject())->ScreenRect().Center();
        engine::EventSystem::Current().PointerDown(at);
        engine::EventSystem::Current().PointerUp(at);
    }

    void Frame() { world.Step(1 / 60.); }
    void RunFor(double seconds) { world.RunFor(seconds, 1 / 60.); }

    std::vector<std::string> Events() const {
        return sdk::SdkServices::Current().OfflineAnalyticsSink().EventNames();
    }
    int EventCount(const std::string& name) const {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // How many times the clip has started on any source so far, after one more frame.
    int SoundsPlayed(const std::string& clipName) {
        Frame();
        const auto& output = static_cast<const engine::RecordingAudioOutput&>(
            world.Module<engine::AudioSystem>().Output());
        const auto& voices = output.Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& voice) {
            return voice.clipName == clipName;
        }));
    }

    engine::World world;
    engine::LogCapture log;
    engine::Canvas& canvas =
        MakeRect("Canvas", nullptr).GetGameObject().AddComponent<engine::Canvas>();
};
