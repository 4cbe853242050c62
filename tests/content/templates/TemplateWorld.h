#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/LogCapture.h"

namespace engine {
class GameObject;
}

namespace content {

// A world with the track templates registered and a game manager holding what templates read
// at their start steps (a gun record, the bullet colours). The manager itself stays switched
// off: its start step would build a level and ask for ads.
class TemplateWorld : public ::testing::Test {
public:
    static constexpr int kGuns = 6;

protected:
    static constexpr int kBulletColours = 3;

    TemplateWorld();
    ~TemplateWorld() override;

    // A copy of the registered template `name`.
    engine::GameObject& Make(std::string_view name);
    void Frames(int count = 1);
    // The warnings and errors logged so far, one per line.
    std::vector<std::string> Complaints() const;

    engine::World world;
    engine::LogCapture log;
};

}  // namespace content
