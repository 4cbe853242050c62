#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace content {

// A strip across the top of the screen, above every canvas but the ads', that tells whoever
// plays what happened outside the game: a level file reloaded, or one that does not read. It
// takes no press, so the game under it plays on, and it hides itself after a few seconds.
class NoticeOverlay : public engine::Behaviour {
public:
    // Seconds a notice stays up, in real time: a paused game still shows it.
    static constexpr float kShownSeconds = 6.f;

    // Builds the strip, hidden, on a kept object.
    static NoticeOverlay& Build();

    // Shows `words` (one or more lines), in red when `problem`, from now on.
    void Show(const std::string& words, bool problem);
    bool Shown() const;
    const std::string& Words() const;

    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::Image> backdrop;
    engine::Ref<engine::Text> text;

protected:
    void Update() override;

private:
    float shownSince = 0.f;
};

}  // namespace content
