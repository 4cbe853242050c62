#pragma once

namespace content {

class SpriteCanvas;

// The game's single icons on the 100-unit grid: the four upgrades, money and tickets, the
// rewarded-video badge, the checkpoint flag, the padlock, and the three loading pictures. The
// loading pictures are drawn in whites and greys: the loading screen tints each one.
class IconArt {
public:
    static void DrawPower(SpriteCanvas& canvas);
    static void DrawCapacity(SpriteCanvas& canvas);
    static void DrawFireRate(SpriteCanvas& canvas);
    static void DrawIncome(SpriteCanvas& canvas);
    static void DrawMoney(SpriteCanvas& canvas);
    static void DrawTicket(SpriteCanvas& canvas);
    static void DrawVideo(SpriteCanvas& canvas);
    static void DrawCheckpoint(SpriteCanvas& canvas);
    static void DrawLock(SpriteCanvas& canvas);
    static void DrawLoadingBullet(SpriteCanvas& canvas);
    static void DrawLoadingCylinder(SpriteCanvas& canvas);
    static void DrawLoadingTarget(SpriteCanvas& canvas);
};

}  // namespace content
