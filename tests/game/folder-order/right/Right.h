#pragma once
#include "game/core/Base.h"
