#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/level/Character.h"
#include "game/level/GameManager.h"

// The game's frame, 60 to the second.
inline constexpr double frame = 1.0 / 60.0;

// The runner as track objects meet it: a collider on the "Player" layer with the Character
// beside it and a rigid body to be pushed back. The game manager holds it and a one-gun
// catalogue, and is switched off so that no level is built around the test.
struct PlayerContact {
    PlayerContact()
        : game(engine::GameObject::Create("GameManager").AddComponent<GameManager>()),
          object(engine::GameObject::Create("Player")),
          collider(object.AddComponent<engine::BoxCollider>()),
          body(object.AddComponent<engine::Rigidbody>()),
          character(object.AddComponent<Character>()) {
        game.SetEnabled(false);
        game.listGunData.push_back(GunData{});
        game.Player = character;
        object.SetLayer(engine::Layers::Player);
        body.useGravity = false;
    }

    GameManager& game;
    engine::GameObject& object;
    engine::BoxCollider& collider;
    engine::Rigidbody& body;
    Character& character;
};
