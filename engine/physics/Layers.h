#pragma once

#include <string_view>

namespace engine {

// The physics layers of the game. The numbers are fixed because masks built from them are
// stored in content and compared bit by bit:
//   0 Default, 1 Player, 2 Bullet, 3 Target, 4 ClearMap, 5 NonTarget, 6 UI.
// Layers 7 to 31 exist but have no name.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int Player = 1;
    static constexpr int Bullet = 2;
    static constexpr int Target = 3;
    static constexpr int ClearMap = 4;
    static constexpr int NonTarget = 5;
    static constexpr int UI = 6;
    static constexpr int Count = 32;
    // A mask with every layer in it.
    static constexpr int Everything = ~0;

    // -1 for a name that is not a layer.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name or out of range.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers; an unknown name is logged and left out.
    template <class... Names>
    static int Mask(const Names&... names) {
        return (0 | ... | MaskOf(std::string_view(names)));
    }

private:
    static int MaskOf(std::string_view name);
};

}  // namespace engine
