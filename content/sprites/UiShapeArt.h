#pragma once

namespace content {

class SpriteCanvas;

// The plain shapes screens are built from. Bars, panel, button, circle and pointer are white
// (with at most grey shading) so an image's colour tints them; the switches are coloured.
// Wide pictures are drawn on a grid 100 units high.
class UiShapeArt {
public:
    static void DrawBarBack(SpriteCanvas& canvas);
    static void DrawBarFill(SpriteCanvas& canvas);
    static void DrawPanel(SpriteCanvas& canvas);
    static void DrawButton(SpriteCanvas& canvas);
    static void DrawCircle(SpriteCanvas& canvas);
    static void DrawPointer(SpriteCanvas& canvas);
    static void DrawToggleOn(SpriteCanvas& canvas);
    static void DrawToggleOff(SpriteCanvas& canvas);
};

}  // namespace content
