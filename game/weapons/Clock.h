#pragma once

#include "game/weapons/BodyPart.h"

// The wrist-clock model.
class Clock : public BodyPart {};
