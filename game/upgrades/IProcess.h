#pragma once

// A progress that grows by fractions of a whole and reacts once it is full. Home-screen bars,
// the in-run capacity bar and the track's fill targets share it.
class IProcess {
public:
    virtual ~IProcess() = default;
    // Adds `percent` (a fraction of the whole, 1 = full).
    virtual void IncreaseProcessBar(float percent) = 0;
    virtual void On100PercentProcessBar() = 0;
};
