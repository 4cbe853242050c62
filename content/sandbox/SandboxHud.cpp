/*
 * Builds one canvas with three groups on it: the drag surface, the header and the burst button.
 * The track's parts link it to the 3D side, with the drag mover steering the runner and the button
 * calling the burst timer. After Build returns, the components, the endless bar tween and the
 * click listener carry on by themselves.
 */
#include "content/sandbox/SandboxHud.h"

#include <memory>
#include <string>

#include "content/sandbox/SandboxBurstTimer.h"
#include "content/sandbox/SandboxDragMover.h"
#include "content/sound/SoundLibrary.h"
#include "content/ui/UiBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/StringConst.h"

namespace content {

using namespace engine;

namespace {

using B = UiBuilder;

constexpr glm::vec4 kClear{0.f};
constexpr glm::vec4 kHudShadow{0.05f, 0.07f, 0.15f, 0.6f};
constexpr glm::vec4 kBarBack{0.06f, 0.08f, 0.16f, 0.9f};
constexpr glm::vec4 kBarFill{0.40f, 0.92f, 0.46f, 1.f};
constexpr glm::vec4 kButton{0.98f, 0.45f, 0.12f, 1.f};

// The whole library is synthesised once per run; the sandbox only needs its click.
std::shared_ptr<AudioClip> ClickClip() {
    // Filled on the first call and kept until the program ends, so later calls only search it.
    static const auto clips = SoundLibrary::BuildAll();
    for (const auto& clip : clips) {
        if (clip->Name() == StringConst::SOUND_CLICK) {
            return clip;
        }
    }
    // The null ends up as the speaker's clip, which the click handler tests, so the button still
    // bursts without sound.
    Log::Warning("SandboxHud: no '" + StringConst::SOUND_CLICK + "' sound; the button is silent");
    return nullptr;
}

// White words over a soft dark copy of themselves, readable over sky and track alike.
void Caption(const std::string& name, Transform& parent, const glm::vec2& anchor,
             const glm::vec2& position, const glm::vec2& size, const std::string& words,
             int fontSize, bool bold) {
    // Grows with the font: size 100 shifts the shadow 5 units right and 5 down.
    const glm::vec2 shadowOffset{fontSize * 0.05f, -fontSize * 0.05f};
    B::Write(B::Element(name + "Shadow", parent, anchor, position + shadowOffset, size), words,
             fontSize, bold, kHudShadow);
    B::Write(B::Element(name, parent, anchor, position, size), words, fontSize, bold);
}

void BuildDragSurface(Transform& canvas, const SandboxTrack::Parts& parts) {
    RectTransform& surface = B::Filling("DragSurface", canvas);
    // Invisible, but still what the pointer hits where nothing else is.
    B::Paint(surface, kClear);
    auto& mover = surface.GetGameObject().AddComponent<SandboxDragMover>();
    mover.target = parts.runner;
    // Gives 2.5. The runner is 0.8 wide, so its side stops at 2.9, just short of the wall's inner
    // face at 3.
    mover.limit = SandboxTrack::halfWidth - 0.5f;
}

void BuildHeader(Transform& canvas) {
    Caption("Title", canvas, {0.5f, 1.f}, {0.f, -60.f}, {1000.f, 120.f}, "CHAMBER RUN", 100, true);
    Caption("Subtitle", canvas, {0.5f, 1.f}, {0.f, -175.f}, {1000.f, 60.f}, "engine sandbox", 46,
            false);
    RectTransform& bar = B::Element("Bar", canvas, {0.5f, 1.f}, {0.f, -260.f}, {760.f, 48.f});
    B::Backdrop(bar, kBarBack);
    // SandboxScene::Summary finds this object by the name BarFill, so the two must change
    // together.
    Image& fill = B::Backdrop(B::Filling("BarFill", bar, 6.f), kBarFill);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Sets the low end of the swing: the tween then runs between 0.15 and 1, taking 1.6 seconds
    // each way.
    fill.SetFillAmount(0.15f);
    UiTweens::FillAmount(fill, 1.f, 1.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
}

void BuildButton(Transform& canvas, const SandboxTrack::Parts& parts) {
    Caption("Hint", canvas, {0.5f, 0.f}, {0.f, 300.f}, {1000.f, 70.f},
            "drag to steer, tap to burst", 44, false);
    RectTransform& rect =
        B::Element("BurstButton", canvas, {0.5f, 0.f}, {0.f, 110.f}, {540.f, 170.f});
    B::Paint(rect, kButton);
    B::Write(B::Filling("Label", rect), "BURST!", 72, true);
    auto& speaker = rect.GetGameObject().AddComponent<AudioSource>();
    speaker.clip = ClickClip();
    // The listener outlives this function, so it holds Refs and tests them on every click; a
    // missing sound doesn't stop the burst, nor a missing timer the sound.
    rect.GetGameObject().AddComponent<Button>().onClick.AddListener(
        [source = Ref<AudioSource>(speaker), burst = parts.burst] {
            if (source && source->clip) {
                source->PlayOneShot(source->clip);
            }
            if (burst) {
                burst->Burst();
            }
        });
}

}  // namespace

void SandboxHud::Build(const SandboxTrack::Parts& parts) {
    GameObject& root = GameObject::CreateWith<RectTransform>("Hud");
    root.AddComponent<Canvas>();
    Transform& canvas = root.GetTransform();
    // Added before the header and the button, which keeps it behind them and leaves the button
    // able to take its own taps.
    BuildDragSurface(canvas, parts);
    BuildHeader(canvas);
    BuildButton(canvas, parts);
}

}  // namespace content
