#pragma once

#include "engine/core/Behaviour.h"

// Marks the object that created panels fall back to as their parent.
class UIAnchor : public engine::Behaviour {};
