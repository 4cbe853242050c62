#pragma once

#include "engine/core/Behaviour.h"

// A marker the levels may place; nothing reads it.
class NonAttackRange : public engine::Behaviour {};
