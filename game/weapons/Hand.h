#pragma once

#include "game/weapons/BodyPart.h"

// The hand model; its material shows the worn tattoo.
class Hand : public BodyPart {};
