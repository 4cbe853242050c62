#pragma once

// Kinds of reward the reward popup offers.
enum class Accessory { GLOVE = 0, TATTOO = 1, CLOCK = 2, SKIN = 3 };
