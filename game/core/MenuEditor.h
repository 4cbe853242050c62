#pragma once

#include "engine/core/Behaviour.h"

// A marker for editor-only menus; nothing reads it.
class MenuEditor : public engine::Behaviour {};
