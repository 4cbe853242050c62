#pragma once

namespace engine {

// The clock of the running world, read by everything that moves. The world advances it once
// per frame; `timeScale` scales game time, so 0 freezes scaled waits, tweens and fixed steps
// while unscaled time goes on.
struct Time {
    static inline float time = 0.f;
    static inline float deltaTime = 0.f;
    static inline float unscaledTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.f;
    static inline int frameCount = 0;
    // Frame times add up over long runs; waits compare these to stay exact.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    // True while the world runs a fixed step (deltaTime is then fixedDeltaTime).
    static inline bool inFixedStep = false;

    // The longest frame the world will simulate, so a stall never replays many steps.
    static constexpr float maximumDeltaTime = 0.1f;

    static void Reset();
};

}  // namespace engine
