#pragma once

namespace backend {

// The page goes fullscreen at the player's first tap (web/fullscreen.js) unless the player has
// turned that off; this offers the choice to the game's settings where the browser allows it.
class BrowserFullscreen {
public:
    static void Install();
};

}  // namespace backend
