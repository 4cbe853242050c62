#pragma once

#include <array>

namespace engine {
class Transform;
}

class UpgradeBar;
class UpgradeItem;

namespace content {

// The home screen's upgrade panel at the bottom of the screen, above the banner: the gun
// upgrade bar and, under it, the four upgrade cards (Power, Capacity, Fire rate, Income), each
// bought by tapping the card, or for free by its ticket-or-video button once money is short.
class UpgradePanelBuilder {
public:
    struct Parts {
        // By UpgradeType.
        std::array<UpgradeItem*, 4> items;
        UpgradeBar* bar;
    };

    static Parts Build(engine::Transform& home);

private:
    static UpgradeItem& BuildItem(engine::Transform& panel, int kind);
    static UpgradeBar& BuildBar(engine::Transform& panel);
};

}  // namespace content
