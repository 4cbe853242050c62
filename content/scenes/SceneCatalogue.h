#pragma once

namespace content {

// Registers every scene of the game by name with the engine, as a build's scene list would.
class SceneCatalogue {
public:
    static void RegisterAll();
    // The scene the game starts from.
    static const char* FirstScene();
};

}  // namespace content
