#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SpareBuffers.h"

class Bullet;
class Character;

// Base of everything on the track that bullets or the runner can hit. Contacts are told apart
// by the physics layer of the other object, never by a tag, and reach one of three hooks.
class Target : public engine::Behaviour {
public:
    bool IsMoving = false;
    float startX = -1.f;
    float endX = 1.f;
    // The direction of the last movement leg, -1 or +1; drawn at the start step.
    int dir = 0;
    // Seconds for a whole leg from one end to the other.
    float movingTime = 3.f;
    // Zero until the start step (or the first scale punch) reads the resting scale.
    glm::vec3 defaultScale{0.f};
    float scaleFactor = 1.1f;
    float scaleTime = 0.25f;
    // Work to undo when the target goes away (holes to return, fragments to send off). Run with
    // RunOnDisable, which empties it, so each action runs once.
    std::vector<std::function<void()>> onDisable;

    void OnTriggerEnter(engine::Collider& other) override;
    virtual void OnCollideClearMapObject();
    virtual void OnCollideBullet(Bullet& bullet);
    virtual void OnCollidePlayer(Character& character);
    virtual void Break();

    void Move();
    // The point on the target's near face level with the bullet, where hit effects go.
    glm::vec3 GetSurfacePosition(const glm::vec3& bulletPosition) const;
    void DoScale();
    void RunOnDisable();

    // Where onDisable lists leave their storage once their work has run, for the next list that
    // has to grow; whoever appends to a target's list takes room from here.
    static engine::SpareBuffers<std::function<void()>>& ActionStorage();

protected:
    void Start() override;
};
