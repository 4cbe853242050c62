#pragma once

#include "game/weapons/BodyPart.h"

// The glove model.
class Glove : public BodyPart {};
