/*
 * Shows one notice at a time on a strip that Build creates hidden. Show fills in the words and
 * colour, reveals the strip and notes the time; Update hides it again once that time is far enough
 * back. The strip's active flag is the only record of whether a notice is up.
 */
#include "content/overlay/NoticeOverlay.h"

#include "content/ui/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

using namespace engine;

namespace {

// Under the ad overlay (1000): an ad on screen still covers everything.
constexpr int kNoticeSortingOrder = 900;
constexpr glm::vec4 kNoticeGood{0.12f, 0.45f, 0.22f, 0.92f};
constexpr glm::vec4 kNoticeProblem{0.70f, 0.10f, 0.10f, 0.94f};

}  // namespace

NoticeOverlay& NoticeOverlay::Build() {
    // The component sits on this root, while only the child strip is switched off, so Update still
    // runs with the notice hidden.
    GameObject& root = GameObject::CreateWith<RectTransform>("NoticeOverlay");
    Object::DontDestroyOnLoad(root);
    root.AddComponent<Canvas>().sortingOrder = kNoticeSortingOrder;
    NoticeOverlay& overlay = root.AddComponent<NoticeOverlay>();
    RectTransform& strip = UiBuilder::Element("Notice", root.GetTransform(), {0.5f, 1.f},
                                              {0.f, -250.f}, {1040.f, 230.f});
    overlay.backdrop = UiBuilder::Backdrop(strip, kNoticeGood);
    overlay.text = UiBuilder::Write(UiBuilder::Filling("NoticeText", strip, 16.f), "", 40, true);
    overlay.strip = strip.GetGameObject();
    strip.GetGameObject().SetActive(false);
    return overlay;
}

void NoticeOverlay::Show(const std::string& words, bool problem) {
    if (Text* shown = text.Get()) {
        shown->text = words;
    }
    if (Image* back = backdrop.Get()) {
        back->color = problem ? kNoticeProblem : kNoticeGood;
    }
    if (GameObject* bar = strip.Get()) {
        bar->SetActive(true);
    }
    // Restarts the full time on each call: a second notice 4 s after the first replaces it and
    // stays until 10 s after the first.
    shownSince = Time::unscaledTime;
}

bool NoticeOverlay::Shown() const {
    const GameObject* bar = strip.Get();
    return bar && bar->ActiveSelf();
}

const std::string& NoticeOverlay::Words() const {
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    const Text* shown = text.Get();
    return shown ? shown->text : none;
}

void NoticeOverlay::Update() {
    // Shown() is tested first, which also guarantees that the strip exists when it is dereferenced
    // below.
    if (Shown() && Time::unscaledTime - shownSince >= kShownSeconds) {
        strip.Get()->SetActive(false);
    }
}

}  // namespace content
