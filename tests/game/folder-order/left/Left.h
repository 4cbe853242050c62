#pragma once
// Fixture of the folder-order check: a folder of the same rank, and a path that goes round.
#include "../top/Screen.h"
#include "game/core/Base.h"
#include "game/right/Right.h"
