#pragma once

#include "game/core/AccessoryData.h"

// One clock of the catalogue.
struct ClockData : AccessoryData {};
