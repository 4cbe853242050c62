#pragma once

namespace engine {
class Transform;
}

class PopUpLevelComplete;

namespace content {

// The end-of-level panel: the next accessory's icon filling up with the reward progress, the
// multiplier bar with its sweeping pointer, the video claim that multiplies the run's coins
// and the plain claim under the card.
class LevelCompletePopupBuilder {
public:
    static constexpr int segments = 5;
    // Canvas units along the bar, left to right, and the multiplier of each segment: the
    // middle pays most and is the narrowest to hit.
    static constexpr float boundaries[segments + 1] = {0.f, 150.f, 300.f, 440.f, 590.f, 740.f};
    static constexpr int multipliers[segments] = {2, 3, 5, 3, 2};

    static PopUpLevelComplete& Build(engine::Transform& popups);

private:
    static void BuildMultiplierBar(engine::Transform& card, PopUpLevelComplete& panel);
};

}  // namespace content
