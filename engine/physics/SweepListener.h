#pragma once

namespace engine {

struct RaycastHit;

// A behaviour that sweeps its object's collider ahead (Physics::SweepAll) and hears what the
// sweep entered after the physics step, together with the step's contacts.
class SweepListener {
public:
    // One collider the sweep entered, in the order the box entered them. A collider that left
    // the physics world since the sweep (disabled, deactivated, destroyed) is left out, as a
    // contact's enter is.
    virtual void OnSweepHit(const RaycastHit& hit) = 0;
    // After the last hit of one sweep, also when every hit was left out.
    virtual void OnSweepDone() = 0;

protected:
    ~SweepListener() = default;
};

}  // namespace engine
