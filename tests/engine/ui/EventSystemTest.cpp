/*
 * Sends made-up pointer presses, moves and releases through the engine's EventSystem and checks
 * which UI object hears them, in what order and with what values. The fixture puts buttons on a
 * screen canvas and counts their clicks, while Recorder writes down the event sequence where the
 * order matters. A press picks its target by canvas order, drawing order and hit area, and the
 * moves and release after it are judged against that press. Tests change visibility, padding or
 * interactability between taps and read the counters again. Positions are screen pixels, with y
 * growing upwards.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using Events = std::vector<std::string>;

// Cuts each coordinate towards zero, so 24.9 would be written as 24. The tests compare whole
// strings, so they should send whole pixel positions.
std::string Format(const char* event, const glm::vec2& v) {
    return std::string(event) + "(" + std::to_string(static_cast<int>(v.x)) + "," +
           std::to_string(static_cast<int>(v.y)) + ")";
}

// Takes every pointer event and notes it with the delta (drags) or the position (the rest).
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    Events events;

    void OnPointerDown(const PointerEventData& e) override { Note("Down", e.position); }
    void OnPointerUp(const PointerEventData& e) override { Note("Up", e.position); }
    void OnPointerClick(const PointerEventData& e) override { Note("Click", e.position); }
    void OnBeginDrag(const PointerEventData& e) override {
        // The flag has to be set by the time the begin event arrives, not only from the first
        // OnDrag on.
        EXPECT_TRUE(e.dragging);
        Note("BeginDrag", e.position);
    }
    void OnDrag(const PointerEventData& e) override { Note("Drag", e.delta); }
    // Notes where the press started rather than where the pointer is now, to show that the press
    // position survives the whole drag: one from (100,100) to (150,110) ends as EndDrag(100,100).
    void OnEndDrag(const PointerEventData& e) override { Note("EndDrag", e.pressPosition); }

private:
    void Note(const char* event, const glm::vec2& v) { events.push_back(Format(event, v)); }
};

class EventSystemTest : public uitest::UiTestScene {
protected:
    // Refers to components owned by the scene, so button and image are usable only while their
    // GameObject lives. The click listener counts through the address of the stored entry, so a
    // copy of an entry would not see later clicks.
    struct TestButton {
        Button& button;
        Image& image;
        int clicks = 0;
    };

    // Buttons are 200 x 100 boxes centred on `center` (screen pixels).
    TestButton& AddButton(const std::string& name, Transform& parent, glm::vec2 center) {
        GameObject& object = MakeBox(name, parent, center, {200, 100}).GetGameObject();
        Image& image = object.AddComponent<Image>();
        Button& button = object.AddComponent<Button>();
        // The entry is stored before the listener is attached, because the lambda captures a
        // reference to the stored element and not to the temporary it is made from.
        TestButton& made = buttons.emplace_back(TestButton{button, image});
        button.onClick.AddListener([&made] { ++made.clicks; });
        return made;
    }

    // Presses and releases at one point with no move between, so it cannot turn into a drag. Both
    // calls use the default pointer id.
    void Tap(glm::vec2 at) {
        events.PointerDown(at);
        events.PointerUp(at);
    }

    // Members are initialised in the order they are declared, and root reads canvas, so canvas has
    // to stay ahead of it.
    Canvas& canvas = MakeCanvas("Canvas");
    Transform& root = canvas.GetTransform();
    EventSystem& events = EventSystem::Current();
    // A deque keeps references to its elements valid when more are added at the end. A vector
    // could reallocate and leave the listeners and the tests' TestButton references dangling.
    std::deque<TestButton> buttons;
};

TEST_F(EventSystemTest, ClickNeedsTheReleaseOnTheObjectThatWasPressed) {
    // The button covers x 200 to 400 and y 250 to 350. Its label is placed from the button's
    // lower-left corner, so {100, 50} puts it at (300, 300), spanning 250 to 350 by 280 to 320.
    TestButton& play = AddButton("Play", root, {300, 300});
    // The label is what the finger lands on; the button above it takes the click.
    GameObject& label =
        MakeBox("Label", play.button.GetTransform(), {100, 50}, {100, 40}).GetGameObject();
    label.AddComponent<Text>().text = "Play";

    Tap({300, 300});
    EXPECT_EQ(play.clicks, 1);

    events.PointerDown({300, 300});
    events.PointerUp({600, 600});
    EXPECT_EQ(play.clicks, 1) << "released elsewhere";

    // Sliding off and back on before the release still clicks (nothing here takes drags).
    events.PointerDown({250, 280});
    // This leaves the button entirely, but a move off the pressed object does not cancel the
    // press; what counts is where the release lands.
    events.PointerMove({700, 700});
    events.PointerMove({350, 320});
    events.PointerUp({350, 320});
    EXPECT_EQ(play.clicks, 2);

    Tap({50, 50});
    EXPECT_EQ(play.clicks, 2) << "empty screen";
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdReportsDeltasAndReplacesTheClick) {
    // Fills the 1080 x 1920 screen, so each point used here lands on it. Recorder draws nothing,
    // so the Image is what gives the object something to hit.
    GameObject& surface = MakeBox("Surface", root, {540, 960}, {1080, 1920}).GetGameObject();
    surface.AddComponent<Image>();
    Recorder& recorder = surface.AddComponent<Recorder>();

    events.PointerDown({100, 100});
    events.PointerMove({106, 106});  // 8.5 px from the press: not yet a drag
    // 30 px from the press and so past the threshold. This one move sends both BeginDrag and the
    // first Drag, whose delta counts from the previous move and not from the press: (130,100) -
    // (106,106) = (24,-6).
    events.PointerMove({130, 100});
    events.PointerMove({150, 110});
    events.PointerUp({150, 110});
    // Up comes before EndDrag, and there is no Click once a drag has begun, although the release
    // is on the pressed object.
    EXPECT_EQ(recorder.events, (Events{"Down(100,100)", "BeginDrag(130,100)", "Drag(24,-6)",
                                       "Drag(20,10)", "Up(150,110)", "EndDrag(100,100)"}));

    recorder.events.clear();
    events.PointerDown({500, 500});
    events.PointerMove({509, 500});  // within 10 px: still a tap
    events.PointerUp({509, 500});
    EXPECT_EQ(recorder.events, (Events{"Down(500,500)", "Up(509,500)", "Click(509,500)"}));
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsThePressAndDoesNothing) {
    // Both buttons sit at the same spot with Locked, added later, on top. Below would count a
    // click if the press fell through.
    TestButton& below = AddButton("Below", root, {300, 300});
    TestButton& locked = AddButton("Locked", root, {300, 300});
    locked.button.SetInteractable(false);
    Tap({300, 300});
    EXPECT_EQ(locked.clicks, 0);
    EXPECT_EQ(below.clicks, 0);

    locked.button.SetInteractable(true);
    // The button's own flag is on again by now, so only the group can be what locks it.
    CanvasGroup& group = locked.button.GetGameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({300, 300});
    EXPECT_EQ(locked.clicks, 0) << "locked by its canvas group";

    // The next tap follows without a frame step, so it has to see the group's new value at once.
    group.interactable = true;
    Tap({300, 300});
    EXPECT_EQ(locked.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
}

TEST_F(EventSystemTest, TopMostOfOverlappingButtonsTakesTheClick) {
    const glm::vec2 at(300, 300);
    TestButton& first = AddButton("First", root, at);
    TestButton& second = AddButton("Second", root, at);
    Canvas& other = MakeCanvas("Other");
    TestButton& onOther = AddButton("OnOther", other.GetTransform(), at);
    // A child draws over its parent.
    TestButton& child = AddButton("Child", first.button.GetTransform(), {100, 50});

    // The steps run in order on one scene and add up: each change stays in force for the steps
    // after it, so reordering them changes which button is expected.
    struct Step {
        const char* name;
        std::function<void()> change;
        const TestButton* expected;
    };
    // Raising the first canvas to 1 puts it over Other; within it Second is drawn after First and
    // First's child. Moving Second to the front of the sibling list draws it earliest, which
    // leaves Child on top, and switching Child off leaves First.
    const Step steps[] = {
        {"equal sorting orders: the later canvas", [] {}, &onOther},
        {"higher sorting order wins", [&] { canvas.sortingOrder = 1; }, &second},
        {"later sibling over earlier one",
         [&] { second.button.GetTransform().SetAsFirstSibling(); }, &child},
        {"parent when the child is inactive",
         [&] { child.button.GetGameObject().SetActive(false); }, &first},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (TestButton& b : buttons) {
            b.clicks = 0;
        }
        Tap(at);
        for (const TestButton& b : buttons) {
            // Entries are told apart by address. The expected one must have exactly one click and
            // the other three none, so a click that reaches two buttons fails as well.
            EXPECT_EQ(b.clicks, &b == step.expected ? 1 : 0) << b.button.GetGameObject().Name();
        }
    }
}

// Padding moves the hit area's edges without moving what is drawn: a small button takes a
// finger-sized press around it, a padded-in one only its middle.
TEST_F(EventSystemTest, RaycastPaddingMovesTheEdgesOfTheHitArea) {
    TestButton& small = AddButton("Small", root, {300, 300});
    // The bare box spans x 200 to 400 and y 250 to 350. Negative padding pushes an edge outwards
    // and positive padding pulls it in: -20 at bottom and top gives y 230 to 370, so 365 and 231
    // hit while 372 misses. A first value of -30 moves the left edge to 170, so 171 hits, and 50
    // on both sides leaves x 250 to 350.
    const struct {
        glm::vec4 padding;
        glm::vec2 at;
        bool hit;
    } cases[] = {
        {{0, 0, 0, 0}, {300, 355}, false},      // above the 200 x 100 box
        {{0, -20, 0, -20}, {300, 365}, true},   // grown 20 up and down
        {{0, -20, 0, -20}, {300, 372}, false},  // past the growth
        {{0, -20, 0, -20}, {300, 231}, true},   // grown down too
        {{-30, 0, 0, 0}, {171, 300}, true},     // left only
        {{-30, 0, 0, 0}, {402, 300}, false},    // not right
        {{50, 0, 50, 0}, {220, 300}, false},    // shrunk in from the sides
        {{50, 0, 50, 0}, {300, 300}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        small.image.raycastPadding = c.padding;
        small.clicks = 0;
        Tap(c.at);
        EXPECT_EQ(small.clicks, c.hit ? 1 : 0);
    }
    EXPECT_EQ(small.image.GetRectTransform()->GetRect().Size(), glm::vec2(200, 100))
        << "the drawn box stays as it was";
}

TEST_F(EventSystemTest, PointerPassesThroughWhatIsNotAHitTarget) {
    const glm::vec2 at(300, 300);
    struct Case {
        const char* name;
        // Gets the upper button, built anew for each case, and switches off one thing that makes
        // it a target.
        std::function<void(TestButton&)> disable;
    };
    const Case cases[] = {
        {"inactive object", [](TestButton& b) { b.button.GetGameObject().SetActive(false); }},
        {"inactive parent",
         [](TestButton& b) { b.button.GetTransform().Parent()->GetGameObject().SetActive(false); }},
        {"raycastTarget off", [](TestButton& b) { b.image.raycastTarget = false; }},
        {"graphic switched off", [](TestButton& b) { b.image.SetEnabled(false); }},
        {"canvas group letting raycasts through",
         [](TestButton& b) {
             b.button.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestButton& below = AddButton("Below", root, at);
        // Fills the canvas, so positions inside it match those in root and Top lands exactly on
        // Below. It carries no graphic and takes no hit itself, and the inactive parent case can
        // switch it off without touching Below.
        RectTransform& holder = MakeBox("Holder", root, {540, 960}, {1080, 1920});
        TestButton& top = AddButton("Top", holder, at);
        c.disable(top);
        Tap(at);
        EXPECT_EQ(below.clicks, 1);
        EXPECT_EQ(top.clicks, 0);
        // The next case starts without these objects. Their entries stay in the deque, but the
        // references in them must not be used from here on.
        Object::DestroyImmediate(below.button.GetGameObject());
        Object::DestroyImmediate(holder.GetGameObject());
    }
}

TEST_F(EventSystemTest, WorldSpaceCanvasesTakeNoInput) {
    TestButton& screen = AddButton("Screen", root, {300, 300});
    Canvas& world = MakeRect("Label", nullptr)
                        .GetGameObject()
                        .AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
    RectTransform& rect = *world.GetRectTransform();
    // The rectangle reaches 2000 x 4000 around (300, 300), and {1000, 2000} from its lower-left
    // corner is its middle. The button there would cover the tapped point if world units were
    // taken for pixels.
    rect.SetSizeDelta({2000, 4000});
    rect.SetAnchoredPosition({300, 300});
    TestButton& label = AddButton("OnLabel", rect, {1000, 2000});
    Tap({300, 300});
    EXPECT_EQ(label.clicks, 0);
    EXPECT_EQ(screen.clicks, 1);
}

TEST_F(EventSystemTest, HandlersGoneBeforeTheReleaseHearNothing) {
    GameObject& surface = MakeBox("Surface", root, {540, 960}, {1080, 1920}).GetGameObject();
    surface.AddComponent<Image>();
    Recorder& recorder = surface.AddComponent<Recorder>();
    events.PointerDown({100, 100});
    events.PointerMove({200, 100});
    // Switched off in the middle of a drag, after the first Drag has been sent. The next move and
    // the release then bring no Drag, Up or EndDrag.
    recorder.SetEnabled(false);
    events.PointerMove({300, 100});
    events.PointerUp({300, 100});
    EXPECT_EQ(recorder.events, (Events{"Down(100,100)", "BeginDrag(200,100)", "Drag(100,0)"}));

    TestButton& doomed = AddButton("Doomed", root, {700, 700});
    events.PointerDown({700, 700});
    // The pressed object goes away while the pointer is held. The release has to cope with the
    // lost target and still end the press.
    Object::DestroyImmediate(doomed.button.GetGameObject());
    events.PointerUp({700, 700});
    EXPECT_FALSE(events.IsPointerDown());
}

TEST_F(EventSystemTest, PressWithoutReleaseIsReleasedByTheNextPress) {
    TestButton& a = AddButton("A", root, {300, 300});
    TestButton& b = AddButton("B", root, {700, 700});
    LogCapture log;
    events.PointerDown({300, 300});
    EXPECT_TRUE(a.button.IsPressed());
    // Uses the same default pointer id as the press that is still open, so that one is closed
    // first, as a release at its last position (300, 300). This is why A gets a click.
    events.PointerDown({700, 700});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "without a release"));
    EXPECT_FALSE(a.button.IsPressed());
    events.PointerUp({700, 700});
    EXPECT_EQ(a.clicks, 1) << "released where it was last seen, on A";
    EXPECT_EQ(b.clicks, 1);

    // Another finger is another press.
    events.PointerDown({300, 300}, 0);
    // Pointer 1 goes down while pointer 0 is held. Each id keeps its own pressed object, so
    // neither press forces the other out and both counts go from 1 to 2.
    events.PointerDown({700, 700}, 1);
    events.PointerUp({700, 700}, 1);
    events.PointerUp({300, 300}, 0);
    EXPECT_EQ(a.clicks, 2);
    EXPECT_EQ(b.clicks, 2);
}

TEST_F(EventSystemTest, ButtonTintsItsGraphicByState) {
    TestButton& b = AddButton("B", root, {300, 300});
    // The expected tints are the type's defaults, so the button has to keep its default colours.
    // Multiplying by pure red zeroes green and blue, so only the red and alpha parts of a tint are
    // compared.
    const Button::Colors colors;
    const glm::vec4 red(1, 0, 0, 1);
    b.image.color = red;
    EXPECT_EQ(b.image.DrawColor(), red * colors.normal);
    events.PointerDown({300, 300});
    EXPECT_EQ(b.image.DrawColor(), red * colors.pressed);
    events.PointerUp({300, 300});
    b.button.SetInteractable(false);
    EXPECT_EQ(b.image.DrawColor(), red * colors.disabled);
    EXPECT_EQ(b.image.color, red) << "the tint leaves the colour alone";

    b.button.SetInteractable(true);
    b.button.GetGameObject().AddComponent<CanvasGroup>().interactable = false;
    // One frame runs before the colour is read here, whereas after SetInteractable above it is
    // read straight away.
    world.Step(1 / 60.);
    EXPECT_EQ(b.image.DrawColor(), red * colors.disabled) << "locked by a canvas group";
}

}  // namespace
}  // namespace engine
