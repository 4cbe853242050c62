/*
 * Pins the numbers behind the layer names, in both directions, and the bit masks built from names,
 * including what unknown names and numbers give.
 */
#include <gtest/gtest.h>

#include "engine/io/LogCapture.h"
#include "engine/physics/Layers.h"

namespace engine {
namespace {

TEST(LayersTest, NamesKeepTheirFixedNumbersBothWays) {
    // The position in this array is the expected layer number.
    const char* names[] = {"Default", "Player", "Bullet", "Target", "ClearMap", "NonTarget", "UI"};
    for (int layer = 0; layer < 7; ++layer) {
        EXPECT_EQ(Layers::NameToLayer(names[layer]), layer);
        EXPECT_EQ(Layers::LayerToName(layer), names[layer]);
    }
    EXPECT_EQ(Layers::NameToLayer("bullet"), -1) << "names are exact";
    EXPECT_EQ(Layers::LayerToName(7), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
}

TEST(LayersTest, MaskLeavesOutAndReportsUnknownNames) {
    // Made before the Mask calls so that it is there when the warning is logged.
    LogCapture log;
    EXPECT_EQ(Layers::Mask("Bullet", "Target"), (1 << Layers::Bullet) | (1 << Layers::Target));
    // An unknown name adds no bit, leaving the mask of the known ones.
    EXPECT_EQ(Layers::Mask("Player", "Wall"), 1 << Layers::Player);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Wall'"));
}

}  // namespace
}  // namespace engine
