#pragma once

// The four permanent upgrades of the home screen.
enum class UpgradeType { POWER = 0, CAPACITY = 1, FIRERATE = 2, INCOME = 3 };
