/*
 * Maps each voice id to an OpenAL source and each clip's instance id to an AL buffer, all held in
 * one Device beside the ALC device and context. StartVoice finds or uploads the buffer, takes a
 * source, applies the parameters and starts it through SetPaused; UpdateVoice reapplies them and
 * StopVoice returns the source to the free list. These calls and SetListener first make the
 * context current, because AL calls act on whichever context is current. Partly blended voices are
 * placed using the last listener pose, so a new pose reaches them only at their next update.
 */
#include "backend/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "backend/audio/AlLoopback.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Log.h"

namespace backend {

using engine::AudioClip;
using engine::ListenerPose;
using engine::Log;
using engine::VoiceId;
using engine::VoiceParams;
using engine::VoiceStart;

namespace {

// Enough for every sound a busy moment of the game makes; beyond it new voices are dropped.
constexpr int kMaxSources = 64;

// The engine's space is left-handed (+X right, +Y up, +Z forward); OpenAL's is right-handed.
void ToAl(const glm::vec3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Flipping one axis changes the handedness: (1, 2, 3) becomes (1, 2, -3), and the engine's
    // forward, +Z, lands on OpenAL's default forward, -Z.
    out[2] = -v.z;
}

// The scale is 32767 on both sides of zero, so 1 gives 32767, -1 gives -32767 and 0.5 gives 16384
// (16383.5 rounded away from zero).
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The finite check is needed because clamp lets NaN through and lround has no defined
        // result for it; infinities become silence too, not full scale.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.f, 1.f) : 0.f;
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.f));
    }
    return pcm;
}

// A null result means the function is not available, so callers test it before the call. The cast
// checks nothing: Fn must match the real signature.
template <class Fn>
Fn AlcFunction(const char* name) {
    return reinterpret_cast<Fn>(alcGetProcAddress(nullptr, name));
}

}  // namespace

struct OpenAlOutput::Device {
    struct Buffer {
        // Weak, so that the cache does not keep a clip alive; its expiry tells ForgetUnusedBuffers
        // that the buffer can go.
        std::weak_ptr<const AudioClip> clip;
        // 0 when the upload failed, so a broken clip is reported once, not on every play.
        ALuint name = 0;
    };
    struct Voice {
        ALuint source = 0;
        // Keeps the clip, and so its buffer, alive while the voice sounds.
        std::shared_ptr<const AudioClip> clip;
        // The hold last asked for through SetPaused, not the source's real state: a voice that has
        // run out can still read false here.
        bool paused = false;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Set only by CreateLoopback; while null, Render returns nothing.
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::unordered_map<int, Buffer> buffers;
    std::unordered_map<VoiceId, Voice> voices;
    // Rewound sources with no buffer attached, reused before a new one is generated.
    std::vector<ALuint> freeSources;
    // Sources generated so far, playing or free. It does not go down when a voice stops, since
    // sources are deleted only with the Device.
    int sourceCount = 0;
    bool warnedFull = false;
    // Kept in the engine's space, for the blend in Apply.
    ListenerPose listener;

    ~Device();
    void MakeCurrent() const;
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ForgetUnusedBuffers();
    ALuint TakeSource();
    void ReleaseSource(ALuint source);
    void Apply(ALuint source, const VoiceParams& params) const;
    void SetPaused(Voice& voice, bool paused) const;
};

// The order matters: OpenAL refuses to delete a buffer that a source still uses, so sources go
// first, then buffers, the context and last the device.
OpenAlOutput::Device::~Device() {
    if (context) {
        MakeCurrent();
        for (auto& [id, voice] : voices) {
            ReleaseSource(voice.source);
        }
        // With the voices' sources handed back above, the free list now holds every source that
        // was generated.
        alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        // A clip whose upload failed has name 0 here, which OpenAL ignores on deletion.
        for (auto& [clipId, buffer] : buffers) {
            alDeleteBuffers(1, &buffer.name);
        }
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
    if (device) {
        alcCloseDevice(device);
    }
}

// The current context is shared by the whole process, so another output may have put its own in
// place since the last call.
void OpenAlOutput::Device::MakeCurrent() const {
    if (alcGetCurrentContext() != context) {
        alcMakeContextCurrent(context);
    }
}

// A cached 0 is returned like any other name and tells StartVoice to give up. Only a miss sweeps
// out the buffers of dead clips, so repeated plays cost one lookup.
ALuint OpenAlOutput::Device::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = buffers.find(clip->GetInstanceID()); found != buffers.end()) {
        return found->second.name;
    }
    ForgetUnusedBuffers();
    const std::vector<std::int16_t> pcm = ToPcm16(clip->Samples());
    // OpenAL keeps an error until it is read; clearing an old one makes the check below speak for
    // this upload alone.
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    // OpenAL positions only mono buffers. It copies the samples, so pcm may be dropped on return.
    alBufferData(name, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        Log::Error("Sound '" + clip->Name() + "' could not be loaded (OpenAL error " +
                   std::to_string(error) + "); it stays silent");
        alDeleteBuffers(1, &name);
        name = 0;
    }
    buffers[clip->GetInstanceID()] = {clip, name};
    return name;
}

void OpenAlOutput::Device::ForgetUnusedBuffers() {
    // A clip nobody holds any more cannot be playing: its voices keep it alive.
    std::erase_if(buffers, [](auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
}

// Returns 0 when there is no source to give, either at kMaxSources or earlier if OpenAL itself
// runs out.
ALuint OpenAlOutput::Device::TakeSource() {
    if (!freeSources.empty()) {
        const ALuint source = freeSources.back();
        freeSources.pop_back();
        return source;
    }
    if (sourceCount >= kMaxSources) {
        return 0;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        return 0;
    }
    ++sourceCount;
    return source;
}

void OpenAlOutput::Device::ReleaseSource(ALuint source) {
    // Rewinding stops the source and makes it initial again, ready for its next voice.
    alSourceRewind(source);
    // Detached so that the buffer can be deleted later; this must follow the rewind, as a playing
    // or paused source cannot change its buffer.
    alSourcei(source, AL_BUFFER, 0);
    freeSources.push_back(source);
}

void OpenAlOutput::Device::Apply(ALuint source, const VoiceParams& params) const {
    alSourcef(source, AL_GAIN, params.gain);
    alSourcef(source, AL_PITCH, params.pitch);
    alSourcei(source, AL_LOOPING, params.loop ? AL_TRUE : AL_FALSE);
    // Under the linear clamped model a voice with distances 2 and 10 plays at half its gain when 6
    // away, and is silent from 10 on.
    alSourcef(source, AL_REFERENCE_DISTANCE, params.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, params.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.f);
    ALfloat position[3] = {0.f, 0.f, 0.f};
    const bool atListener = params.spatialBlend <= 0.f;
    // With the listener at x = 0, a voice at x = 10 and a blend of 0.5, the source is placed at x
    // = 5.
    if (!atListener) {
        // OpenAL has no blend of flat and positional sound; drawing the source towards the
        // listener softens both its panning and its fall-off in the same measure.
        ToAl(listener.position + params.spatialBlend * (params.position - listener.position),
             position);
    }
    // A relative position is an offset from the listener, so the zeros stay on it as it moves. Set
    // on each call, because a reused source may have been positional before.
    alSourcei(source, AL_SOURCE_RELATIVE, atListener ? AL_TRUE : AL_FALSE);
    alSourcefv(source, AL_POSITION, position);
}

void OpenAlOutput::Device::SetPaused(Voice& voice, bool paused) const {
    if (voice.paused == paused) {
        return;
    }
    voice.paused = paused;
    // If the query fails this stays stopped, and neither branch below touches the source.
    ALint state = AL_STOPPED;
    alGetSourcei(voice.source, AL_SOURCE_STATE, &state);
    // A voice begun on hold is still initial, not paused, so nothing is done here; the branch
    // below accepts both states to start it later.
    if (paused && state == AL_PLAYING) {
        alSourcePause(voice.source);
    } else if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) {
        // A source that has already run out stays quiet rather than start over.
        alSourcePlay(voice.source);
    }
}

// ---- creation --------------------------------------------------------------------------

OpenAlOutput::OpenAlOutput(std::unique_ptr<Device> device) : device(std::move(device)) {}

// Defined here because deleting the unique_ptr's Device needs its full definition.
OpenAlOutput::~OpenAlOutput() = default;

namespace {
// On failure the device is closed, so the caller has nothing to clean up.
ALCcontext* OpenContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) {
        // The distance model belongs to the context, so it is set once the new one is current.
        alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
        return context;
    }
    if (context) {
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
}
}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::Create(const std::string& deviceName) {
    ALCdevice* alcDevice = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    ALCcontext* context = alcDevice ? OpenContext(alcDevice, nullptr) : nullptr;
    // A null context covers both failures; OpenContext has already closed any device that did
    // open.
    if (!context) {
        Log::Warning("No sound device: the game runs silently");
        return nullptr;
    }
    auto state = std::make_unique<Device>();
    state->device = alcDevice;
    state->context = context;
    Log::Info(std::string("Sound device: ") + alcGetString(alcDevice, ALC_DEVICE_SPECIFIER));
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

// Until OpenContext is called, a failure has to close the device here; after that, OpenContext
// closes it.
std::unique_ptr<OpenAlOutput> OpenAlOutput::CreateLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("OpenAL cannot render sound into memory here (no ALC_SOFT_loopback)");
        return nullptr;
    }
    auto openLoopback = AlcFunction<LPALCLOOPBACKOPENDEVICESOFT>("alcLoopbackOpenDeviceSOFT");
    auto formatSupported =
        AlcFunction<LPALCISRENDERFORMATSUPPORTEDSOFT>("alcIsRenderFormatSupportedSOFT");
    auto render = AlcFunction<LPALCRENDERSAMPLESSOFT>("alcRenderSamplesSOFT");
    ALCdevice* alcDevice = openLoopback ? openLoopback(nullptr) : nullptr;
    // The tests run in this order so that formatSupported is called only when it and the device
    // exist.
    if (!alcDevice || !formatSupported || !render ||
        !formatSupported(alcDevice, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        Log::Warning("OpenAL loopback rendering at " + std::to_string(sampleRate) +
                     " Hz stereo float is not available");
        if (alcDevice) {
            alcCloseDevice(alcDevice);
        }
        return nullptr;
    }
    // Pairs of name and value ended by a 0, asking for the same format that was checked above.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    ALCcontext* context = OpenContext(alcDevice, attributes);
    if (!context) {
        Log::Warning("OpenAL loopback context could not be made");
        return nullptr;
    }
    auto state = std::make_unique<Device>();
    state->device = alcDevice;
    state->context = context;
    state->renderSamples = render;
    return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(state)));
}

std::vector<float> OpenAlOutput::Render(int frames) {
    if (!device->renderSamples || frames <= 0) {
        return {};
    }
    // One frame is a left and a right sample, so 256 frames need 512 floats.
    std::vector<float> mix(static_cast<std::size_t>(frames) * 2);
    device->renderSamples(device->device, mix.data(), frames);
    return mix;
}

// Acts on the whole device and leaves each voice's own paused flag alone, so voices held before
// the suspension are still held after it.
bool OpenAlOutput::SetSuspended(bool suspended) {
    using DeviceCall = void(ALC_APIENTRY*)(ALCdevice*);
    if (!alcIsExtensionPresent(device->device, "ALC_SOFT_pause_device")) {
        return false;
    }
    const auto call =
        AlcFunction<DeviceCall>(suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
    if (!call) {
        return false;
    }
    call(device->device);
    return true;
}

// ---- voices ----------------------------------------------------------------------------

void OpenAlOutput::StartVoice(const VoiceStart& start, const VoiceParams& params) {
    // An id already in use is ignored: the running voice goes on with its old clip.
    if (!start.clip || device->voices.contains(start.id)) {
        return;
    }
    device->MakeCurrent();
    const ALuint buffer = device->BufferFor(start.clip);
    // Checked before a source is taken, so a broken clip uses none up.
    if (buffer == 0) {
        return;
    }
    const ALuint source = device->TakeSource();
    if (source == 0) {
        if (!device->warnedFull) {
            device->warnedFull = true;
            Log::Warning("Too many sounds at once; '" + start.clip->Name() +
                         "' and others like it are dropped");
        }
        return;
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    device->Apply(source, params);
    // The offset needs the buffer attached first; on a source not yet playing it takes effect when
    // play starts.
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(start.offset));
    // Marked paused so that SetPaused starts it unless it is to begin on hold.
    Device::Voice& voice = device->voices[start.id];
    voice = {source, start.clip, true};
    device->SetPaused(voice, params.paused);
}

// Unknown ids are ignored, so a voice that StartVoice dropped can still be updated or stopped
// without harm.
void OpenAlOutput::UpdateVoice(VoiceId id, const VoiceParams& params) {
    auto found = device->voices.find(id);
    if (found == device->voices.end()) {
        return;
    }
    device->MakeCurrent();
    device->Apply(found->second.source, params);
    device->SetPaused(found->second, params.paused);
}

void OpenAlOutput::StopVoice(VoiceId id) {
    auto found = device->voices.find(id);
    if (found == device->voices.end()) {
        return;
    }
    device->MakeCurrent();
    // Released before the erase, so the source lets go of the buffer while the voice still keeps
    // the clip alive.
    device->ReleaseSource(found->second.source);
    device->voices.erase(found);
}

void OpenAlOutput::SetListener(const ListenerPose& pose) {
    device->MakeCurrent();
    device->listener = pose;
    ALfloat position[3];
    ToAl(pose.position, position);
    // OpenAL takes both directions in one array: forward in the first three floats, up in the last
    // three.
    ALfloat orientation[6];
    ToAl(pose.forward, orientation);
    ToAl(pose.up, orientation + 3);
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace backend
