#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/io/Log.h"
#include "engine/io/LogCapture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/core/Observer.h"
#include "game/level/GameManager.h"

// Every payload published on one topic while it lives.
class TopicRecorder {
public:
    explicit TopicRecorder(std::string topic) : topic(std::move(topic)) {
        Observer::Instance().AddObserver(this->topic, {this, &TopicRecorder::OnEvent});
    }
    ~TopicRecorder() {
        Observer::Instance().RemoveObserver(topic, {this, &TopicRecorder::OnEvent});
    }
    TopicRecorder(const TopicRecorder&) = delete;
    TopicRecorder& operator=(const TopicRecorder&) = delete;

    void OnEvent(ObserverData data) { payloads.push_back(data); }
    int Count() const { return static_cast<int>(payloads.size()); }
    // The int payloads, in order; a payload of another kind reads -1.
    std::vector<int> Ints() const {
        std::vector<int> values;
        for (const ObserverData& data : payloads) {
            const auto* value = data ? std::get_if<std::int32_t>(&*data) : nullptr;
            values.push_back(value ? *value : -1);
        }
        return values;
    }

private:
    std::string topic;
    std::vector<ObserverData> payloads;
};

// A fresh world with a gun catalogue and a quiet, captured log.
class UpgradesTest : public testing::Test {
protected:
    static constexpr float kBarWidth = 240.f;

    UpgradesTest() { engine::Log::SetConsoleEnabled(false); }
    ~UpgradesTest() override { engine::Log::SetConsoleEnabled(true); }

    // Guns with ids 0..count-1, each with its own icon.
    void AddGuns(int count) {
        for (int id = 0; id < count; ++id) {
            GunData gun;
            gun.id = id;
            gun.dame = 10.f;
            gun.image =
                std::make_shared<engine::Sprite>("Gun" + std::to_string(id), glm::vec2(64.f));
            GameManager::Instance().listGunData.push_back(gun);
        }
    }

    std::shared_ptr<engine::Sprite> GunIcon(int id) {
        return GameManager::Instance().listGunData.at(static_cast<std::size_t>(id)).image;
    }

    // A bar component of type T wired to a frame kBarWidth wide and a fill that grows from its
    // left edge; the start step runs on the next frame.
    template <class T>
    T& MakeBar() {
        engine::World::BuildScope scope(world);
        engine::GameObject& root = engine::GameObject::CreateWith<engine::RectTransform>("Bar");
        auto* frame = engine::RectTransform::Of(root);
        frame->SetSizeDelta({kBarWidth, 20.f});
        engine::GameObject& fillObject =
            engine::GameObject::CreateWith<engine::RectTransform>("Fill", frame);
        auto* fill = engine::RectTransform::Of(fillObject);
        fill->SetAnchorMin({0.f, 0.5f});
        fill->SetAnchorMax({0.f, 0.5f});
        fill->SetPivot({0.f, 0.5f});
        fill->SetSizeDelta({0.f, 20.f});
        T& bar = root.AddComponent<T>();
        bar.bar = frame;
        bar.processBar = fill;
        return bar;
    }

    // The fill's width as a share of the bar's.
    template <class T>
    static float Fill(const T& bar) {
        return bar.processBar->GetRect().width / bar.bar->GetRect().width;
    }

    void Frame() { world.Step(1.0 / 60.0); }

    engine::World world;
    engine::LogCapture log;
};
