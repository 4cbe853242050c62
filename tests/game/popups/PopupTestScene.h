#pragma once

#include <memory>
#include <string>

#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/Observer.h"
#include "game/core/StringConst.h"
#include "game/services/ManagerAds.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "tests/game/GameUiTestScene.h"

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

// The popups' tests: a sound manager with the popups' sounds, and the offline ad stand-in at
// hand.
class PopupTestScene : public GameUiTestScene {
protected:
    PopupTestScene()
        : GameUiTestScene(
              {StringConst::SOUND_CLICK, StringConst::SOUND_END, StringConst::SOUND_BG}) {}

    // --- Building the scene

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

    KivSoundManager& Sound() { return KivSoundManager::Instance(); }
};
