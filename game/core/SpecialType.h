#pragma once

// Offers of the special-offer popup.
enum class SpecialType { PROPUPGRADE = 0, SPECIALPROP = 2 };
