#pragma once

#include "engine/core/Behaviour.h"

// A marker component of the home screen's upgrade panel; nothing reads it.
class Upgrade : public engine::Behaviour {};
