#pragma once

#include "game/core/AccessoryData.h"

// One tattoo of the catalogue.
struct TattoData : AccessoryData {};
