#pragma once

namespace engine {

// The clock of the running world, read by everything that moves. The world advances it once
// per tick: the game moves in ticks of one fixed length whatever the display's rate, so a
// 144 Hz phone and a 60 Hz one play the same game. `timeScale` scales game time, so 0 freezes
// scaled waits, tweens and fixed steps while unscaled time goes on.
struct Time {
    static inline float time = 0.f;
    // The tick's length on scaled time (fixedDeltaTime in a fixed step, see below).
    static inline float deltaTime = 0.f;
    static inline float unscaledTime = 0.f;
    static inline float unscaledDeltaTime = 0.f;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1.f;
    // Ticks run so far: the game's frames. Display frames are the front end's business.
    static inline int frameCount = 0;
    // Frame times add up over long runs; waits compare these to stay exact.
    static inline double timeAsDouble = 0.0;
    static inline double unscaledTimeAsDouble = 0.0;
    // True while the world runs a fixed step (deltaTime is then fixedDeltaTime).
    static inline bool inFixedStep = false;

    // The length of one tick of unscaled time: 1/60 s. A test of one engine part may set
    // another, say the fixed step's, to step that part alone.
    static inline double tickDeltaTime = 1.0 / 60.0;
    // The most ticks one display frame runs (0.1 s): after a stall the game skips the rest
    // instead of replaying them, which would only make the next frame slower still.
    static constexpr int maximumTicksPerFrame = 6;

    static void Reset();
};

}  // namespace engine
