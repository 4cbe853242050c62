/*
 * Hands each recorded event to the input once, before the first frame whose number reaches the
 * event's; `next` only moves forward, so events must be in ascending frame order.
 */
#include "app/scenario/Replayer.h"

#include "app/scenario/InputFeed.h"
#include "app/scenario/Recording.h"

namespace scenario {

void Replayer::BeforeFrame(int frame) {
    while (next < recording.events.size() && recording.events[next].frame <= frame) {
        input.Replay(recording.events[next]);
        ++next;
    }
}

bool Replayer::Done(int frame) const {
    return frame >= recording.frames;
}

}  // namespace scenario
