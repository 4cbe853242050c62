#pragma once

#include "game/core/GenericPoolableObject.h"

// The pooled base of bullets, bullet decals and pieces of broken targets.
class ItemPool : public GenericPoolableObject {};
