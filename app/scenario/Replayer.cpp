/*
 * Hands recorded events to the input feed in their stored order, catching up on those due by the
 * coming tick.
 */
#include "app/scenario/Replayer.h"

#include "app/scenario/InputFeed.h"
#include "app/scenario/Recording.h"

namespace scenario {

void Replayer::BeforeTick(int tick) {
    while (next < recording.events.size() && recording.events[next].tick <= tick) {
        input.Replay(recording.events[next]);
        ++next;
    }
}

bool Replayer::Done(int tick) const {
    return tick >= recording.ticks;
}

}  // namespace scenario
