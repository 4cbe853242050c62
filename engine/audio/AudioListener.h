#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

// The ears of the scene, usually on the camera. Only one listener is heard from: the first
// that came on among those that are on; without any, sound is heard from the world origin.
class AudioListener : public Behaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
