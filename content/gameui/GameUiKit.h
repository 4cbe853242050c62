#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace content {

// The game screen's look in one place: its colours and the few shapes every part of the
// screen is made of. Sizes are canvas units (the canvas is at least 1080 x 1920: a tall phone
// makes it taller, up to 2304 at 9:21.6, a wide window wider).
//
// Every element is placed by its centre: `centre` is where the middle of the element sits,
// measured from the `anchor` point of its parent. Effects that fly between counters work
// with those centres, so the coins land in the middle of a counter, not on its corner.
class GameUiKit {
public:
    static constexpr glm::vec4 white{1.f, 1.f, 1.f, 1.f};
    static constexpr glm::vec4 clear{1.f, 1.f, 1.f, 0.f};
    static constexpr glm::vec4 ink{0.14f, 0.16f, 0.27f, 1.f};
    static constexpr glm::vec4 mutedInk{0.42f, 0.45f, 0.56f, 1.f};
    static constexpr glm::vec4 card{1.f, 0.97f, 0.92f, 1.f};
    static constexpr glm::vec4 cardInset{0.93f, 0.89f, 0.82f, 1.f};
    static constexpr glm::vec4 scrim{0.02f, 0.03f, 0.09f, 0.74f};
    static constexpr glm::vec4 pill{0.05f, 0.07f, 0.17f, 0.55f};
    // Behind progress bars.
    static constexpr glm::vec4 barBack{0.05f, 0.07f, 0.17f, 0.6f};
    static constexpr glm::vec4 blue{0.27f, 0.53f, 0.97f, 1.f};
    static constexpr glm::vec4 green{0.30f, 0.79f, 0.36f, 1.f};
    static constexpr glm::vec4 orange{1.f, 0.60f, 0.17f, 1.f};
    static constexpr glm::vec4 gold{1.f, 0.82f, 0.24f, 1.f};
    static constexpr glm::vec4 red{0.93f, 0.30f, 0.31f, 1.f};
    static constexpr glm::vec4 purple{0.58f, 0.40f, 0.95f, 1.f};
    static constexpr glm::vec4 slate{0.36f, 0.40f, 0.55f, 1.f};

    // "Textures/<name>", or null while no such sprite is registered (the image is then a
    // plain rectangle of its colour).
    static std::shared_ptr<engine::Sprite> Sprite(std::string_view name);

    static engine::RectTransform& Place(const std::string& name, engine::Transform& parent,
                                        const glm::vec2& anchor, const glm::vec2& centre,
                                        const glm::vec2& size);
    // Fills its parent, less `inset` on every side.
    static engine::RectTransform& Fill(const std::string& name, engine::Transform& parent,
                                       float inset = 0.f);
    static engine::RectTransform& Level(const std::string& name, engine::Transform& parent);
    // Spans the parent's width (less `inset` each side) at a fixed height.
    static engine::RectTransform& Band(const std::string& name, engine::Transform& parent,
                                       float anchorY, float centreY, float height,
                                       float inset = 0.f);

    // A picture that the pointer passes through: only buttons and the drag surface take
    // presses, so the runner can be steered anywhere over the counters.
    static engine::Image& Decor(engine::RectTransform& rect, const glm::vec4& colour,
                                std::string_view sprite = {});
    // An opaque rounded box with corners of `radius` whatever the element's size: big cards
    // would stretch the panel sprite's corners into blobs. Drawn under the element's children.
    static void RoundedBox(engine::RectTransform& rect, const glm::vec4& colour, float radius);
    // An icon that keeps the proportions of its sprite. Icons are drawn in their own colours;
    // `standIn` is the colour of the plain rectangle shown while the sprite is missing.
    static engine::Image& Icon(engine::RectTransform& rect, std::string_view sprite,
                               const glm::vec4& standIn = white);
    static engine::Text& Write(engine::RectTransform& rect, const std::string& words, int size,
                               const glm::vec4& colour = white, bool bold = true);
    // A text filling `parent`, on its own child so the parent may carry a picture.
    static engine::Text& Caption(engine::Transform& parent, const std::string& words, int size,
                                 const glm::vec4& colour = white, bool bold = true);
    // The element becomes a button drawn with the sprite in the colour.
    static engine::Button& MakeButton(engine::RectTransform& rect, const glm::vec4& colour,
                                      std::string_view sprite = "button");

    // The least a control's touch area measures each way: a fingertip, 44 pixels on a phone
    // 390 pixels wide.
    static constexpr float fingerSize = 120.f;
    // Grows the touch area of every button under `root` (hidden ones included) that is
    // smaller than a fingertip, evenly round its middle, without changing how it looks.
    static void FingerSizedTargets(engine::GameObject& root);

    // A burst of light rays around the element's centre; turning it turns the rays.
    static engine::RectTransform& Rays(const std::string& name, engine::Transform& parent,
                                       const glm::vec2& anchor, const glm::vec2& centre,
                                       float diameter, const glm::vec4& colour);

    struct LabelledButton {
        engine::Button& button;
        engine::Text& label;
    };
    // A button with an icon at its left end and a bold label over the rest.
    static LabelledButton IconButton(const std::string& name, engine::Transform& parent,
                                     const glm::vec2& anchor, const glm::vec2& centre,
                                     const glm::vec2& size, const glm::vec4& colour,
                                     std::string_view icon, const std::string& words, int fontSize);

    struct Counter {
        engine::RectTransform& rect;
        engine::Text& text;
    };
    // A money or ticket counter: a dark pill with the currency's icon and the number.
    static Counter MakeCounter(const std::string& name, engine::Transform& parent,
                               const glm::vec2& anchor, const glm::vec2& centre, float width,
                               std::string_view icon, const glm::vec4& iconColour,
                               const glm::vec4& back = pill);
    // The money and ticket counters of the top bar, where every screen puts them.
    static Counter MoneyCounter(const std::string& name, engine::Transform& parent,
                                const glm::vec4& back = pill);
    static Counter TicketCounter(const std::string& name, engine::Transform& parent,
                                 const glm::vec4& back = pill);
};

}  // namespace content
