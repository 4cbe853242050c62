#pragma once

namespace backend {

// The sound libraries under OpenAL Soft print their own lines when there is no sound card
// (ALSA's "cannot find card", OpenAL Soft's "Could not open playback device"): a handful
// before the game's one "No sound device" line, which says all a player needs.
class SoundLibraryLog {
public:
    // Before the first sound device is opened: OpenAL Soft reads its log level once, then.
    // A level the user set in ALSOFT_LOGLEVEL is kept; ALSA's error handler is swapped for
    // one that drops the lines, when libasound is there at all.
    static void Quieten();
};

}  // namespace backend
