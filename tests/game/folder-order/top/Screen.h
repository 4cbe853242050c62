#pragma once
// Fixture of the folder-order check: includes downwards only, and one folder left out.
#include "game/left/Left.h"
#include "game/right/Right.h"
#include "game/stray/Stray.h"
