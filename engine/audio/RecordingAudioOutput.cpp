/*
 * Keeps a record per voice instead of making sound: StartVoice appends it, UpdateVoice refreshes
 * it and StopVoice stamps its end time. Finished records stay in the same list as playing ones
 * until their number passes the limit. finishedCount must match the finished records in the list,
 * because the trimming loop depends on it.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

namespace engine {

RecordingAudioOutput::RecordingAudioOutput(std::size_t finishedLimit)
    : finishedLimit(finishedLimit) {}

void RecordingAudioOutput::StartVoice(const VoiceStart& start, const VoiceParams& params) {
    RecordedVoice voice;
    voice.id = start.id;
    voice.clipName = start.clip ? start.clip->Name() : std::string();
    voice.sourceId = start.sourceId;
    voice.oneShot = start.oneShot;
    voice.params = params;
    // A voice that starts paused has not been heard yet, so its peak begins at 0 and rises with
    // the first unpaused update.
    voice.peakGain = params.paused ? 0.f : params.gain;
    voice.startedAt = Time::unscaledTimeAsDouble;
    voices.push_back(std::move(voice));
    ++startedCount;
}

void RecordingAudioOutput::UpdateVoice(VoiceId id, const VoiceParams& params) {
    // Late updates are ignored, so a finished record keeps the last parameters it played with.
    if (RecordedVoice* voice = FindMutable(id); voice && voice->Playing()) {
        voice->params = params;
        if (!params.paused) {
            voice->peakGain = std::max(voice->peakGain, params.gain);
        }
    }
}

void RecordingAudioOutput::StopVoice(VoiceId id) {
    RecordedVoice* voice = FindMutable(id);
    // A repeated stop must not count twice or move the end time.
    if (!voice || !voice->Playing()) {
        return;
    }
    voice->stoppedAt = Time::unscaledTimeAsDouble;
    ++finishedCount;
    ForgetOldFinished();
}

std::vector<const RecordedVoice*> RecordingAudioOutput::Playing() const {
    std::vector<const RecordedVoice*> playing;
    for (const RecordedVoice& voice : voices) {
        if (voice.Playing()) {
            // These pointers lead into the voices vector, so they hold only until a voice is
            // started or forgotten.
            playing.push_back(&voice);
        }
    }
    return playing;
}

const RecordedVoice* RecordingAudioOutput::Find(VoiceId id) const {
    auto found = std::find_if(voices.begin(), voices.end(),
                              [id](const RecordedVoice& voice) { return voice.id == id; });
    return found == voices.end() ? nullptr : &*found;
}

RecordedVoice* RecordingAudioOutput::FindMutable(VoiceId id) {
    return const_cast<RecordedVoice*>(std::as_const(*this).Find(id));
}

void RecordingAudioOutput::ForgetOldFinished() {
    // A count above the limit means at least one finished record exists, so the search finds one.
    // The earliest started goes first; with a limit of 0 a voice is forgotten as soon as it stops.
    while (finishedCount > finishedLimit) {
        voices.erase(std::find_if(voices.begin(), voices.end(),
                                  [](const RecordedVoice& voice) { return !voice.Playing(); }));
        --finishedCount;
    }
}

}  // namespace engine
