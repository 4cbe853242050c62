#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"

namespace engine::test {

// The fixed step the physics tests run at.
inline constexpr double kStep = 0.02;

// A world whose every tick is one fixed step, so that a test steps the physics alone, one
// Step(kStep) a step.
class StepWorld : public World {
public:
    StepWorld() { Time::tickDeltaTime = kStep; }
};

// Writes every contact callback its object receives into a shared journal as
// "<frame> <receiver> <event> <other>", and keeps the collisions it was given.
class ContactRecorder : public Behaviour {
public:
    explicit ContactRecorder(std::vector<std::string>* journal) : journal(journal) {}

    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onTriggerEnter) {
            onTriggerEnter(other);
        }
    }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collision& collision) override {
        Note("collide", *collision.collider);
        collisions.push_back(collision);
    }
    void OnCollisionExit(Collision& collision) override { Note("part", *collision.collider); }

    std::function<void(Collider&)> onTriggerEnter;
    std::vector<Collision> collisions;

private:
    void Note(const char* event, const Collider& other) {
        journal->push_back(std::to_string(Time::frameCount) + " " + GetGameObject().Name() + " " +
                           event + " " + other.GetGameObject().Name());
    }

    std::vector<std::string>* journal;
};

}  // namespace engine::test
