#pragma once

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

// Every sound of the game, synthesised at start-up so the build ships no audio files. Clip
// names are the game's sound names, which the sound manager looks clips up by.
class SoundLibrary {
public:
    static constexpr int defaultSampleRate = 44100;

    // One clip per sound name. Effects are levelled to sit together, the music a little below
    // them; nothing peaks above 0.9. A rate outside 8000..192000 Hz is reported and replaced by
    // the default.
    static std::vector<std::shared_ptr<engine::AudioClip>> BuildAll(
        int sampleRate = defaultSampleRate);
};

}  // namespace content
