#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/core/KivSingleton.h"

namespace engine {
class AsyncOperation;
}

// Scene loading that survives scene loads; the game's own classes load scenes through the
// engine directly, so this serves tools and future flows.
class ScenesManager : public KivSingleton<ScenesManager> {
public:
    using Operation = std::shared_ptr<engine::AsyncOperation>;

    void GetScene(const std::string& asset_name, bool is_additive);
    Operation GetSceneAsync(const std::string& asset_name, bool is_additive,
                            std::function<void(engine::AsyncOperation&)> action,
                            bool is_allow_activation);
    void UnLoadAllScene();
    void UnLoadAllOtherScene(const std::string& currentScene, const std::string& scene2,
                             std::function<void()> callback);
    Operation UnLoadScene(const std::string& currentScene, std::function<void()> action);
    Operation UnLoadDuplicateScene(const std::string& currentScene, std::function<void()> action);

protected:
    void Awake() override;
};
