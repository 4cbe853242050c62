/*
 * Applies a run's screen sizes and settings to the engine and, when a recording is attached, notes
 * them along with the pointer input heard on the feed. SetScreen and Apply change engine state
 * first and then hand an event to Record, while pointer input comes in through the listener.
 * Record stamps events with the tick given to the last BeginTick, so that call must come before
 * the input of its tick. Replay turns a stored event back into the same calls that live input
 * makes.
 */
#include "app/scenario/InputFeed.h"

#include "engine/core/World.h"
#include "engine/io/Device.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/Random.h"
#include "engine/ui/Screen.h"
#include "sdk/ads/OfflineAdMediation.h"
#include "sdk/ads/OfflineAppOpenAd.h"
#include "sdk/core/SdkServices.h"
#include "sdk/core/SdkSettings.h"

namespace scenario {

namespace {

// Joins several lambdas into one callable, so std::visit picks the lambda whose parameter matches
// the alternative held. An alternative no lambda accepts fails to compile.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// The listener captures this, so the feed must not call it once this object is gone; the
// destructor detaches it.
InputFeed::InputFeed(app::PointerFeed& pointers, Recording* recording)
    : pointers(pointers), recording(recording) {
    if (recording) {
        pointers.Listen([this](const engine::PointerInput& input) { Pointer(input); });
    }
}

InputFeed::~InputFeed() {
    if (recording) {
        pointers.Listen(nullptr);
    }
    // Clears the override only if the last SetNetwork left one in force.
    if (networkForced) {
        engine::Device::SetReachabilityOverride(std::nullopt);
    }
}

void InputFeed::BeginTick(int number) {
    tick = number;
    const glm::ivec2 screen{engine::Screen::Width(), engine::Screen::Height()};
    // recordedScreen starts at 0 by 0, so a run at 1920 by 1080 gets its starting size written on
    // the first call. A size set through SetScreen is already noted and is not written twice.
    if (recording && screen != recordedScreen) {
        InputEvent event;
        event.kind = InputEvent::Kind::Screen;
        event.size = screen;
        Record(std::move(event));
    }
}

void InputFeed::SetScreen(const glm::ivec2& size) {
    engine::Screen::SetSize(size.x, size.y);
    InputEvent event;
    event.kind = InputEvent::Kind::Screen;
    // Reads the size back from the engine, so the recording holds what the screen reports, not
    // what was asked for.
    event.size = {engine::Screen::Width(), engine::Screen::Height()};
    Record(std::move(event));
}

void InputFeed::Apply(const SetAction& action) {
    std::visit(Overloaded{
                   [](const SetPref& pref) {
                       engine::PreferenceStore& prefs = engine::World::Current().Prefs();
                       // The type held picks the setter: an int 1 goes to SetInt, a float 1.0 to
                       // SetFloat.
                       if (const int* value = std::get_if<int>(&pref.value)) {
                           prefs.SetInt(pref.key, *value);
                       } else {
                           prefs.SetFloat(pref.key, std::get<float>(pref.value));
                       }
                   },
                   [this](const SetNetwork& network) {
                       engine::Device::SetReachabilityOverride(network.reachability);
                       // A SetNetwork without a state lifts the override, and the destructor then
                       // has nothing to undo.
                       networkForced = network.reachability.has_value();
                   },
                   [](const SetAds& ads) {
                       sdk::SdkSettings::ApplyOfflineAds(
                           ads.json, sdk::SdkServices::Current().OfflineAds().Behaviour());
                   },
                   // The session already started from it; this keeps a run without one (a
                   // test's world) alike, and nothing has drawn a number before the first frame.
                   [](const SetSeed& seed) { engine::Random::InitState(seed.seed); },
                   [](const SetAppOpenAd& set) {
                       sdk::OfflineAppOpenAd& ad = sdk::SdkServices::Current().OfflineAppOpen();
                       ad.SetFill(set.on);
                       // Without closesAfter the ad keeps the seconds it had.
                       if (set.closesAfter) {
                           ad.Behaviour().seconds = static_cast<float>(*set.closesAfter);
                       }
                   },
               },
               action.what);
    InputEvent event;
    event.kind = InputEvent::Kind::Set;
    event.set = action;
    Record(std::move(event));
}

// Screen and Set events pass through SetScreen and Apply, so they are recorded again, under the
// current tick, when this feed has a recording.
void InputFeed::Replay(const InputEvent& event) {
    switch (event.kind) {
        case InputEvent::Kind::PointerDown:
            pointers.Down(event.position, event.pointerId);
            break;
        case InputEvent::Kind::PointerMove:
            pointers.Move(event.position, event.pointerId);
            break;
        case InputEvent::Kind::PointerUp:
            pointers.Up(event.position, event.pointerId);
            break;
        case InputEvent::Kind::Screen:
            SetScreen(event.size);
            break;
        case InputEvent::Kind::Set:
            if (event.set) {
                Apply(*event.set);
            }
            break;
    }
}

// Does nothing without a recording, so callers need not check. The tick is stamped here, over
// whatever the event carried.
void InputFeed::Record(InputEvent event) {
    if (!recording) {
        return;
    }
    event.tick = tick;
    if (event.kind == InputEvent::Kind::Screen) {
        recordedScreen = event.size;
    }
    recording->events.push_back(std::move(event));
}

void InputFeed::Pointer(const engine::PointerInput& input) {
    InputEvent event;
    switch (input.kind) {
        case engine::PointerInput::Kind::Down:
            event.kind = InputEvent::Kind::PointerDown;
            break;
        case engine::PointerInput::Kind::Move:
            event.kind = InputEvent::Kind::PointerMove;
            break;
        case engine::PointerInput::Kind::Up:
            event.kind = InputEvent::Kind::PointerUp;
            break;
    }
    event.position = input.position;
    event.pointerId = input.pointerId;
    Record(std::move(event));
}

}  // namespace scenario
