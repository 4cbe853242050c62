#pragma once

#include "game/core/AccessoryData.h"

// One glove of the catalogue.
struct GloveData : AccessoryData {};
