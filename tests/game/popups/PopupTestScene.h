#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/Observer.h"
#include "game/core/StringConst.h"
#include "game/services/ManagerAds.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/analytics/OfflineAnalytics.h"
#include "sdk/core/SdkServices.h"

// What the simulated viewer does with the next rewarded video.
enum class Video { Pays, ClosesEarly, Unavailable };

inline const char* Name(Video video) {
    switch (video) {
        case Video::Pays:
            return "Pays";
        case Video::ClosesEarly:
            return "ClosesEarly";
        case Video::Unavailable:
            return "Unavailable";
    }
    return "?";
}

// Counts the publications of one topic for as long as it lives.
class TopicCounter {
public:
    explicit TopicCounter(std::string topic) : topic(std::move(topic)) {
        Observer::Instance().AddObserver(this->topic, {this, &TopicCounter::On});
    }
    ~TopicCounter() { Observer::Instance().RemoveObserver(topic, {this, &TopicCounter::On}); }
    TopicCounter(const TopicCounter&) = delete;
    TopicCounter& operator=(const TopicCounter&) = delete;

    int count = 0;

private:
    void On(ObserverData) { ++count; }
    std::string topic;
};

// A fresh world with a full-screen canvas whose units are screen pixels, buttons pressed by
// finger, a sound manager with the popups' sounds, the offline ad stand-in and the analytics
// sink at hand.
class PopupTestScene : public ::testing::Test {
protected:
    PopupTestScene() {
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
        for (const std::string& name :
             {StringConst::SOUND_CLICK, StringConst::SOUND_END, StringConst::SOUND_BG}) {
            manager.audioClips.push_back(
                std::make_shared<engine::AudioClip>(name, std::vector<float>(441, 0.5f), 44100));
        }
    }
    ~PopupTestScene() override {
        engine::Screen::SetSize(540, 960);
        engine::Resources::SetAssetsRoot({});
        engine::Log::SetConsoleEnabled(true);
    }

    // --- Building the scene

    static engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent) {
        return *engine::RectTransform::Of(
            engine::GameObject::CreateWith<engine::RectTransform>(name, parent));
    }
    engine::RectTransform& MakeRect(const std::string& name) {
        return MakeRect(name, &canvas.GetTransform());
    }

    // A 200 x 100 button centred on `center` (screen pixels, with the parent at the canvas's
    // lower-left corner).
    static engine::Button& MakeButton(const std::string& name, glm::vec2 center,
                                      engine::Transform* parent) {
        engine::RectTransform& rect = MakeRect(name, parent);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition(center);
        rect.GetGameObject().AddComponent<engine::Image>();
        return rect.GetGameObject().AddComponent<engine::Button>();
    }

    // Labels and pictures never take the finger, so they cannot hide a button.
    template <class Graphic>
    static Graphic& MakeGraphic(const std::string& name, engine::Transform* parent) {
        Graphic& graphic = MakeRect(name, parent).GetGameObject().template AddComponent<Graphic>();
        graphic.raycastTarget = false;
        return graphic;
    }
    static engine::Text& MakeText(const std::string& name, engine::Transform* parent) {
        return MakeGraphic<engine::Text>(name, parent);
    }
    static engine::Image& MakeImage(const std::string& name, engine::Transform* parent) {
        return MakeGraphic<engine::Image>(name, parent);
    }

    // A rectangle over the whole canvas, as popups are laid out.
    engine::RectTransform& MakePanelRect(const std::string& name) {
        engine::RectTransform& rect = MakeRect(name);
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        return rect;
    }

    static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
        return std::make_shared<engine::Sprite>(name, glm::vec2(64.f));
    }

    // --- Playing

    void Frame() { world.Step(1 / 60.); }
    void RunFor(double seconds) { world.RunFor(seconds, 1 / 60.); }

    // Down and up at the middle of the button, as a finger would.
    static void Tap(const engine::Button& button) {
        const glm::vec2 at =
            engine::RectTransform::Of(button.GetGameObject())->ScreenRect().Center();
        engine::EventSystem::Current().PointerDown(at);
        engine::EventSystem::Current().PointerUp(at);
    }

    // The ads manager, started and given time to load, with the viewer the video needs.
    void StartAds(Video video) {
        SetViewer(video);
        engine::GameObject::Create("ManagerAds").AddComponent<ManagerAds>();
        RunFor(1.5);
    }
    void SetViewer(Video video) {
        sdk::OfflineAdsBehaviour& behaviour = sdk::SdkServices::Current().OfflineAds().Behaviour();
        behaviour.rewardedFill = video != Video::Unavailable;
        behaviour.viewer = video == Video::ClosesEarly ? sdk::ViewerBehaviour::CloseEarly
                                                       : sdk::ViewerBehaviour::Watch;
    }
    // Long enough for any video to open, play to its end and close.
    void WaitOutTheVideo() { RunFor(6.5); }

    int EventCount(const std::string& name) const {
        const auto names = sdk::SdkServices::Current().OfflineAnalyticsSink().EventNames();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }

    // How many times the clip has started on any source so far.
    int SoundsPlayed(const std::string& clipName) {
        Frame();
        const auto& output = static_cast<const engine::RecordingAudioOutput&>(
            world.Module<engine::AudioSystem>().Output());
        const auto& voices = output.Voices();
        return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const auto& voice) {
            return voice.clipName == clipName;
        }));
    }
    KivSoundManager& Sound() { return KivSoundManager::Instance(); }

    engine::World world;
    engine::LogCapture log;
    engine::Canvas& canvas =
        MakeRect("Canvas", nullptr).GetGameObject().AddComponent<engine::Canvas>();
};
