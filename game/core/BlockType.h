#pragma once

// What blocks a gate until it is shot free: the hit sound depends on it.
enum class BlockType { WOOD = 0, CHAIN = 1 };
