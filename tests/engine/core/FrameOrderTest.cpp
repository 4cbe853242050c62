/*
 * Checks the order in which World::Step runs the parts of a frame by comparing a journal of
 * strings with the expected sequence. The phase observer writes a bracketed heading as a phase
 * begins, and behaviours, callbacks, a scene builder and a sound output write their events between
 * the headings, so an event that runs in the wrong phase lands under the wrong heading. The
 * writers share the fixture's one journal. A first step gets the start-up work out of the way, the
 * journal is cleared, and only the second step is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/WorldModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace {

using namespace engine;
using Journal = std::vector<std::string>;

// One fixed step per frame.
constexpr double kFrame = 0.02;

const char* PhaseName(FramePhase phase) {
    // Indexed by the value of the phase, so the names must stand in the order of the enum.
    constexpr const char* names[] = {
        "[input]",       "[starts]",      "[fixed steps]",    "[updates]", "[routines]",
        "[tweens]",      "[particles]",   "[service events]", "[audio]",   "[destroys]",
        "[scene loads]", "[store flush]", "[release]",
    };
    // Catches a phase that is added or removed without its name, but not two that trade places.
    static_assert(std::size(names) == kFramePhaseCount);
    return names[static_cast<std::size_t>(phase)];
}

// Plays one of two roles, so that the journal gets each event once. A lively one notes its
// updates, its routine and its destruction, but not its start; a quiet one notes its start and
// leaves out the per-frame events. Clicks and trigger entries are noted in both roles.
class Noter : public Behaviour, public IPointerClickHandler {
public:
    Noter(Journal* journal, bool lively) : journal(journal), lively(lively) {}
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

protected:
    void Start() override {
        if (lively) {
            StartRoutine(EveryFrame());
        } else {
            Note("start");
        }
    }
    void FixedUpdate() override { NoteIfLively("fixed update"); }
    void Update() override { NoteIfLively("update"); }
    void OnTriggerEnter(Collider&) override { Note("trigger enter"); }
    void OnDestroy() override { NoteIfLively("destroy"); }

private:
    Routine EveryFrame() {
        for (;;) {
            // The wait comes before the note, so starting the routine from Start writes nothing;
            // the first note comes when the routine is resumed.
            co_await NextFrame{};
            Note("routine");
        }
    }
    void Note(const char* what) { journal->push_back(what); }
    void NoteIfLively(const char* what) {
        if (lively) {
            Note(what);
        }
    }

    Journal* journal;
    bool lively;
};

// The sound card: notes each voice it is asked to start, and whether the particles of the
// frame have already moved by then.
class NotingOutput : public AudioOutput {
public:
    NotingOutput(Journal* journal, const ParticleSystem* sparks)
        : journal(journal), sparks(sparks) {}
    void StartVoice(const VoiceStart&, const VoiceParams&) override {
        // Particles write nothing to the journal themselves. Their move is seen from outside: the
        // tween callback must still count none and this call must count some, which places the
        // emission between the two.
        journal->push_back(sparks->ParticleCount() > 0 ? "audio, sparks out" : "audio, no sparks");
    }
    void UpdateVoice(VoiceId, const VoiceParams&) override {}
    void StopVoice(VoiceId) override {}
    void SetListener(const ListenerPose&) override {}

private:
    Journal* journal;
    const ParticleSystem* sparks;
};

// Stands for the outside services, whose callbacks the world hands back in a phase of their own.
struct ServiceCallbacks : WorldModule {
    static constexpr FramePhase kPhase = FramePhase::ServiceEvents;
    void FrameTick() override {
        for (const std::function<void()>& callback : pending) {
            callback();
        }
        // Emptied after the loop so that a callback runs in one frame only. A callback must not
        // add to the list, since growing it would invalidate the loop over it.
        pending.clear();
    }
    std::vector<std::function<void()>> pending;
};

// Everything that can happen in a frame is set up between two frames, so that all of it
// happens in the second one; the world's observer notes where each phase begins.
class FrameOrderTest : public testing::Test {
protected:
    FrameOrderTest() {
        Screen::SetSize(1080, 1920);
        world.Module<AudioSystem>().SetOutput(std::make_unique<NotingOutput>(&journal, &sparks));
        world.Scenes().RegisterScene("Next", [this](Scene&) { journal.push_back("scene load"); });
    }
    // The screen size is set through a static call and not through the world, so the fixture puts
    // another size in place when it ends.
    ~FrameOrderTest() override { Screen::SetSize(540, 960); }

    GameObject& Lively() {
        GameObject& object = GameObject::CreateWith<RectTransform>("Lively", &canvas);
        object.AddComponent<Image>();
        object.AddComponent<Noter>(&journal, true);
        // The target of the taps fills the canvas.
        RectTransform::Of(object)->SetAnchorMin({0.f, 0.f});
        RectTransform::Of(object)->SetAnchorMax({1.f, 1.f});
        return object;
    }

    // A trigger box far from a small body that the test moves into it.
    GameObject& Mover() {
        GameObject& gate = GameObject::Create("Gate");
        gate.AddComponent<BoxCollider>(glm::vec3(2.f)).isTrigger = true;
        gate.AddComponent<Noter>(&journal, false);
        GameObject& object = GameObject::Create("Mover");
        object.GetTransform().SetPosition({0.f, 0.f, 10.f});
        // Kinematic, so gravity and forces do not move it: it stays at z = 10, outside the gate,
        // until the test sets its position.
        object.AddComponent<Rigidbody>().isKinematic = true;
        object.AddComponent<BoxCollider>(glm::vec3(0.2f));
        return object;
    }

    // Declared first because the initialisers below create game objects without naming a world, so
    // one has to exist by then. In the same way effects must come before the two components added
    // to it.
    World world;
    Journal journal;
    Transform& canvas =
        GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>().GetTransform();
    GameObject& effects = GameObject::Create("Effects");
    ParticleSystem& sparks = effects.AddComponent<ParticleSystem>();
    AudioSource& speaker = effects.AddComponent<AudioSource>();
};

TEST_F(FrameOrderTest, EveryPartOfAFrameRunsInItsPhaseInTheDeclaredOrder) {
    GameObject& lively = Lively();
    GameObject& mover = Mover();
    // Without a burst, particles come from the rate alone: 1000 a second over a step of 0.02 s is
    // about 20. The count is therefore zero before the particle phase and above zero after it.
    sparks.burstCount = 0;
    sparks.rateOverTime = 1000.f;
    speaker.clip = std::make_shared<AudioClip>("blip", std::vector<float>(4800, 0.1f), 48000);
    // Lets the lively object and the gate start and the routine reach its first wait. What they
    // note here is then cleared, and the observer is set only afterwards, so no heading of this
    // step is kept.
    world.Step(kFrame);
    journal.clear();
    world.SetPhaseObserver([this](FramePhase phase) { journal.push_back(PhaseName(phase)); });

    // A press and a release at the centre of the 1080 by 1920 screen, over the lively object, make
    // one click.
    world.QueuePointer({PointerInput::Kind::Down, {540.f, 960.f}});
    world.QueuePointer({PointerInput::Kind::Up, {540.f, 960.f}});
    // Created after the first step, so its start falls into the recorded one.
    GameObject::Create("Late").AddComponent<Noter>(&journal, false);
    mover.GetTransform().SetPosition({0.f, 0.f, 0.f});
    Tween::Float(&lively, 0.f, 1.f, 1.f, {}).OnUpdate([this] {
        journal.push_back(sparks.ParticleCount() > 0 ? "tween, sparks out" : "tween, no sparks");
    });
    sparks.Play();
    world.Module<ServiceCallbacks>().pending.push_back(
        [this] { journal.push_back("sdk callback"); });
    speaker.Play();
    // Destruction is only requested here. The object still gets its click, updates, routine and
    // tween in the coming step, and "destroy" is expected after the audio.
    Object::Destroy(&lively);
    // The load also waits for its phase. Additive loading keeps the objects of the present scene.
    world.Scenes().LoadScene("Next", LoadSceneMode::Additive);
    world.Step(kFrame);

    // The whole journal is compared, so an extra, missing or repeated event fails as well. Under
    // [particles], [store flush] and [release] nothing is written; their headings alone show that
    // they ran in place.
    EXPECT_EQ(journal, (Journal{
                           "[input]",          "click",
                           "[starts]",         "start",
                           "[fixed steps]",    "fixed update",
                           "trigger enter",    "[updates]",
                           "update",           "[routines]",
                           "routine",          "[tweens]",
                           "tween, no sparks", "[particles]",
                           "[service events]", "sdk callback",
                           "[audio]",          "audio, sparks out",
                           "[destroys]",       "destroy",
                           "[scene loads]",    "scene load",
                           "[store flush]",    "[release]",
                       }));
}

}  // namespace
