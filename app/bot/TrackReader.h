#pragma once

namespace bot {

// What a player sees of the track ahead: the sideways position worth steering to.
class TrackReader {
public:
    // The x to aim for from the runner at (x, z): helpful gates ahead pull, saws and harmful
    // gates push away. The runner's own x when nothing ahead matters.
    static float BestX(float x, float z);
};

}  // namespace bot
