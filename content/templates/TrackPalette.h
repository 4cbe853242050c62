#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
}

namespace content {

// The flat colours of the track objects, made once and shared by every copy: the game swaps
// these materials on renderers and never changes one, so sharing them is safe and keeps the
// draws batched.
struct TrackPalette {
    using Paint = std::shared_ptr<engine::Material>;

    // The track.
    Paint groundLight, groundDark, wall, surroundings, lane, laneRail;
    Paint belt, beltArrow;
    // Gate panels (see-through) and sign boards, by the sign of the gate's value and after use.
    Paint panelPositive, panelNegative, panelGrey;
    Paint tambienXanh, tambienDo, tambienXam;
    Paint moneyPanelPositive, moneyPanelNegative;
    Paint damagePanel, damageSign;
    Paint frame;
    // Blocks in front of gates.
    Paint wood, woodPlank, chain, padlock;
    // Money.
    Paint cash, cashBand;
    // Checkpoint.
    Paint checkpointArch, checkpointBanner, checkpointCylinder, checkpointIcon;
    // Circle target: the colour classes in order, the stand.
    std::array<Paint, 4> circleClasses;
    Paint circleStand;
    // Pedestal.
    Paint pedestalStone, pedestalBase;
    // Obstacles.
    Paint sawSteel, sawHub, sawRail, conveyorRed, conveyorGreen, conveyorArrow;
    Paint crusherFrame, crusherRoller, crusherTooth;
    // Guns on show (finish line and double-gun pickup).
    Paint finishLight, finishDark, podium, gunDark, pickupGlow;
    // Cartridges: case at rest, case of the second child level at rest, case while firing.
    Paint caseNormal, caseNormal3, caseHighlight;
    // What bullets wear until the gun colours them by damage.
    Paint bulletDefault;
    Paint decal, dust;

    // The colour of a track object type (its row in content/data/TrackObjectTypes.h), which
    // its template paints its main part with; null for a name with no row.
    const Paint& OfType(std::string_view type) const;

    static const TrackPalette& Get();

private:
    static TrackPalette Make();

    std::map<std::string, Paint, std::less<>> typePaints;
};

}  // namespace content
