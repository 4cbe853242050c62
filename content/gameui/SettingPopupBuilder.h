#pragma once

namespace engine {
class Transform;
}

class PopUpSetting;

namespace content {

// The settings: music, sound effects and vibration, each a switch.
class SettingPopupBuilder {
public:
    static PopUpSetting& Build(engine::Transform& popups);
};

}  // namespace content
