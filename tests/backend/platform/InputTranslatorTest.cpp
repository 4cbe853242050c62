/*
 * Feeds hand-made SDL events through the translator and compares the callbacks they cause, in
 * order, with expected lines of text. Mouse positions arrive in window points and finger positions
 * as fractions of the window, both measured from the top; the callbacks get pixels measured from
 * the bottom of the game's viewport. The translator remembers the held pointer from one event to
 * the next, so the order of events within a test matters.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "backend/platform/InputTranslator.h"

namespace backend {
namespace {

// SDL_Event is a union, so motion and button events are filled through their own members. The
// default id 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks an event SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// x and y run from 0 to 1 across the window, with y growing downwards.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(SDL_Scancode code, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A window of 270 x 480 points on a 540 x 960 pixel drawable (a 2x screen); every callback is
// written down as text.
class InputTranslatorTest : public ::testing::Test {
protected:
    InputTranslatorTest() {
        translator.SetSizes(270, 480, 540, 960);
        handlers.pointerDown = [this](float x, float y) { Note("down", x, y); };
        handlers.pointerMove = [this](float x, float y) { Note("move", x, y); };
        handlers.pointerUp = [this](float x, float y) { Note("up", x, y); };
        handlers.back = [this] { journal.push_back("back"); };
        handlers.screenshot = [this] { journal.push_back("screenshot"); };
        handlers.toggleStats = [this] { journal.push_back("stats"); };
        handlers.quit = [this] { journal.push_back("quit"); };
    }

    // Returns only the lines of this call, but the translator keeps its state, so a pointer left
    // down stays down for the next call.
    std::vector<std::string> Feed(std::initializer_list<SDL_Event> events) {
        journal.clear();
        for (const SDL_Event& event : events) {
            translator.Translate(event, handlers);
        }
        return journal;
    }

    // Rounds to whole pixels, with exact halves going to the even number: 152.5 is written as 152
    // and 269.5 as 270.
    void Note(const char* what, float x, float y) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %.0f %.0f", what, x, y);
        journal.emplace_back(line);
    }

    InputTranslator translator;
    InputHandlers handlers;
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

TEST_F(InputTranslatorTest, MouseDragIsInPixelsFromTheBottom) {
    // A mouse point counts from its middle: point 0 is (0 + 0.5) * 2 = pixel 1, and its height is
    // 960 - 1 = 959. Motion before the press and after the release reports nothing.
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEMOTION, 5, 5), Mouse(SDL_MOUSEBUTTONDOWN, 0, 0),
                    Mouse(SDL_MOUSEMOTION, 135, 240), Mouse(SDL_MOUSEBUTTONUP, 269, 479),
                    Mouse(SDL_MOUSEMOTION, 10, 10)}),
              (Lines{"down 1 959", "move 271 479", "up 539 1"}));
}

TEST_F(InputTranslatorTest, AWindowOfAnotherShapeMapsPointersIntoTheGamesViewport) {
    // 960 x 540: the game is 304 x 540 in the middle, from x 328.
    translator.SetSizes(960, 540, 960, 540);
    // 480.5 - 328 = 152.5 across. A drag that leaves the viewport is not clamped: 100.5 - 328 =
    // -227.5, written as -228.
    EXPECT_EQ(Feed({Mouse(SDL_MOUSEBUTTONDOWN, 480, 270), Mouse(SDL_MOUSEMOTION, 100, 270),
                    Mouse(SDL_MOUSEBUTTONUP, 700, 0)}),
              (Lines{"down 152 270", "move -228 270", "up 372 540"}));
    // 300 x 960, taller than any phone: 300 x 720 from y 120; touches go the same way.
    translator.SetSizes(300, 960, 300, 960);
    // Fingers get no half-point shift: 0.5 * 960 is 480 up from the window's bottom, less the 120
    // below the viewport, which gives 360.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), Finger(SDL_FINGERUP, 1, 0.f, 1.f)}),
              (Lines{"down 150 360", "up 0 -120"}));
}

TEST_F(InputTranslatorTest, FirstFingerOwnsThePointerUntilItLifts) {
    // Finger 8 is ignored from press to lift while 7 is held; once 7 lifts, a new press of 8 takes
    // the pointer.
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
                    Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
                    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), Finger(SDL_FINGERUP, 8, 0.2f, 0.2f),
                    Finger(SDL_FINGERUP, 7, 1.f, 1.f), Finger(SDL_FINGERDOWN, 8, 0.f, 0.f)}),
              (Lines{"down 270 720", "move 270 480", "up 540 0", "down 0 960"}));
}

TEST_F(InputTranslatorTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    EXPECT_EQ(Feed({Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f),
                    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID),
                    Mouse(SDL_MOUSEBUTTONUP, 135, 240, SDL_TOUCH_MOUSEID),
                    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f)}),
              (Lines{"down 270 480", "up 270 480"}));
}

TEST_F(InputTranslatorTest, ReleaseLiftsAHeldPointerOnce) {
    Feed({Mouse(SDL_MOUSEBUTTONDOWN, 0, 479)});
    // Drops the "down" line, so only what Release causes is compared. The lift is reported at the
    // last known position, and the second call finds nothing held.
    journal.clear();
    translator.Release(handlers);
    translator.Release(handlers);
    EXPECT_EQ(journal, (Lines{"up 1 1"}));
}

TEST_F(InputTranslatorTest, KeysAndQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The auto-repeated Escape and the unbound A add no line, so seven events give five.
    EXPECT_EQ(Feed({Key(SDL_SCANCODE_ESCAPE), Key(SDL_SCANCODE_ESCAPE, true), Key(SDL_SCANCODE_F12),
                    Key(SDL_SCANCODE_F3), Key(SDL_SCANCODE_AC_BACK), Key(SDL_SCANCODE_A), quit}),
              (Lines{"back", "screenshot", "stats", "back", "quit"}));
}

}  // namespace
}  // namespace backend
