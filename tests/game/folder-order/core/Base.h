#pragma once
// Fixture of the folder-order check: the bottom folder reaching the top one.
#include "game/core/Other.h"
#include "game/top/Screen.h"
