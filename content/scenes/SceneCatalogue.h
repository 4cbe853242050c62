#pragma once

#include <string>
#include <vector>

namespace content {

// Registers every scene of the game by name with the engine, as a build's scene list would,
// after making what the scenes share: sprites, object templates, catalogue and level maps.
class SceneCatalogue {
public:
    // False, with the reason logged, when there is no gun or no level to play.
    static bool RegisterAll(bool showDebugButtons);
    // The scene the game starts from.
    static const char* FirstScene();
    // The names RegisterAll registers, the first scene first.
    static std::vector<std::string> Names();
};

}  // namespace content
