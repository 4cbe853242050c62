#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The loading screen: asks for an app-open ad, switches its pictures on one by one, animates
// the dots of its text, records connectivity and then loads the game scene.
class Loading : public engine::Behaviour {
public:
    engine::Ref<engine::Text> loadingText;
    std::vector<engine::Ref<engine::GameObject>> loadingImage;
    std::string loadingString = "Loading";
    std::string currentString;
    int currentDot = 1;

    void CheckInternet();
    engine::Routine IELoadScene();
    engine::Routine IELoadingText();

protected:
    void Start() override;
};
