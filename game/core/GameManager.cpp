/*
 * Stops and restarts game time through the engine-wide time scale.
 */
#include "game/core/GameManager.h"

#include "engine/time/Time.h"

void GameManager::Pause() { engine::Time::timeScale = 0.f; }

// Pauses don't nest: one call restores 1, whatever scale preceded.
void GameManager::Resume() { engine::Time::timeScale = 1.f; }
