#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Collider;
class Collision;

// A component with an on/off switch that takes part in the frame: start step, frame and
// physics-step callbacks, contact callbacks and timed routines.
class Behaviour : public Component {
public:
    bool IsEnabledSelf() const override { return enabled; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    // Runs the routine at once up to its first wait; it then goes on in the routine phase of
    // each frame until it ends, is stopped, or this object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Contact callbacks, sent by the physics module to every behaviour of both objects.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

    bool HasStarted() const { return started; }

protected:
    // Start step: once, before the first frame callback, only while active and enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}

private:
    friend class World;

    bool enabled = true;
    bool started = false;
};

}  // namespace engine
