#pragma once

// What a prop gate changes.
enum class PropType { RANGE = 0, BULLETSPEED = 1, FIRERATE = 2 };
