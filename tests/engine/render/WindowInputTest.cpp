/*
 * Checks how raw SDL events become the application's input and state. Each test builds events by
 * hand, pushes them into SDL's process-wide queue, runs one frame so that the backend takes them
 * in, and then reads the outcome from the application. The events have to be pushed before the
 * frame that should see them. The fixture's window is 540 by 960, and the expected positions of
 * touches are worked out from that size.
 */
#include "engine/core/Application.h"
#include "engine/render/WindowBackend.h"

#include <SDL.h>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using engine::Key;
using engine::PointerEvent;

// A window (SDL's dummy video driver in tests) as the application's backend; SDL events pushed into its queue
// arrive as the next frame's input.
class WindowInputTest : public ::testing::Test {
protected:
    // Failing to open a window skips the test instead of failing it, so a machine without a usable
    // video driver still gets a clean run. GTEST_SKIP returns from SetUp, and the test body is
    // then not run.
    void SetUp() override {
        try {
            auto backend =
                std::make_unique<engine::WindowBackend>(engine::WindowSettings{"input", 540, 960, true});
            app.SetBackend(std::move(backend));
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no window can be opened here: " << error.what();
        }
        // Opening a window can queue events of its own, such as focus or size changes. They are
        // dropped so that the counts and states checked below come from the pushed events alone.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    // SDL copies the event, so a local one may be passed and then changed. A result of 0 means an
    // event filter dropped it and a negative one means an error; both fail the test here.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // Motion and button data lie in different members of the SDL_Event union, so the type decides
    // which one is filled.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.which = which;
        }
        return event;
    }
    // Positions are fractions of the window from 0 to 1, unlike the mouse's pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }
    // A non-zero repeat marks the presses the system sends while a key is held down.
    static SDL_Event KeyDown(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }

    engine::Application app;
};

TEST_F(WindowInputTest, MouseAndTouchBecomePointerEventsInFramePixels) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    Push(Mouse(SDL_MOUSEMOTION, 110, 210));
    Push(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
    // A touch arrives twice, as a finger and as a mouse standing in for it; only the finger counts.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.5f));
    // A quarter of 540 is 135 and three quarters of 960 is 720. The fingers' ids, 9001 and 77,
    // become pointers 1 and 2 in the order they touch, since 0 is the mouse's.
    Push(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    Push(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
    app.RunFrames(1);
    const auto& pointers = app.GetInput().PointerEvents();
    // Seven events went in and six come out, as the mouse event made from a touch is dropped. The
    // assertion also keeps the loop below within the six expected entries.
    ASSERT_EQ(pointers.size(), 6u);
    struct Expected {
        PointerEvent::Kind kind;
        engine::Vector2 position;
        int pointer;
    };
    const Expected expected[] = {
        {PointerEvent::Kind::Down, {100, 200}, 0}, {PointerEvent::Kind::Move, {110, 210}, 0},
        {PointerEvent::Kind::Up, {120, 220}, 0},   {PointerEvent::Kind::Down, {270, 480}, 1},
        {PointerEvent::Kind::Down, {135, 720}, 2}, {PointerEvent::Kind::Up, {270, 480}, 1},
    };
    for (std::size_t index = 0; index < pointers.size(); ++index) {
        EXPECT_EQ(pointers[index].kind, expected[index].kind) << index;
        EXPECT_EQ(pointers[index].screenPosition, expected[index].position) << index;
        EXPECT_EQ(pointers[index].pointerId, expected[index].pointer) << index;
    }
    // The lifted finger's id is free again.
    Push(Finger(SDL_FINGERDOWN, 5, 0.0f, 0.0f));
    app.RunFrames(1);
    // Finger 77 is still down and keeps 2, so the new finger gets 1 and not 3.
    EXPECT_EQ(app.GetInput().PointerEvents().at(0).pointerId, 1);
}

TEST_F(WindowInputTest, AWheelTurnBecomesAScrollAtTheMouseInWheelSteps) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The whole-number y stays 0, so the steps can only come from the precise value, which keeps
    // half steps.
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.mouseX = 200;
    wheel.wheel.mouseY = 300;
    Push(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    app.RunFrames(1);
    const auto& scrolls = app.GetInput().Scrolls();
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].screenPosition, engine::Vector2(200, 300));
    EXPECT_EQ(scrolls[0].steps, engine::Vector2(0, -1.5f));
    // A wheel the system turns the other way round is read as the reader turned it.
    EXPECT_EQ(scrolls[1].steps, engine::Vector2(0, 1.5f));
    EXPECT_TRUE(app.GetInput().PointerEvents().empty());
}

TEST_F(WindowInputTest, KeysAndTextArriveAsTheGameReadsThem) {
    Push(KeyDown(SDLK_ESCAPE));
    // These three presses give two Backs: one for Escape and one for the back key, with the held
    // key's repeat left out. The letter below gives no key.
    Push(KeyDown(SDLK_ESCAPE, 1));
    Push(KeyDown(SDLK_AC_BACK));
    Push(KeyDown(SDLK_RETURN));
    Push(KeyDown(SDLK_BACKSPACE));
    Push(KeyDown(SDLK_a));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed array of 32 bytes; these two letters take four bytes in UTF-8 and
    // one more for the terminator.
    std::strcpy(text.text.text, "Ёж");
    Push(text);
    app.RunFrames(1);
    EXPECT_EQ(app.GetInput().KeysPressed(),
              (std::vector<Key>{Key::Back, Key::Back, Key::Enter, Key::Backspace}));
    EXPECT_EQ(app.GetInput().TextEntered(), "Ёж");
}

TEST_F(WindowInputTest, WindowEventsReachTheApplication) {
    Push(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(Window(SDL_WINDOWEVENT_MINIMIZED));
    app.RunFrames(1);
    EXPECT_FALSE(app.IsFocused());
    EXPECT_TRUE(app.IsPaused());
    // The second frame undoes what the first one set, so the order of the two halves matters.
    Push(Window(SDL_WINDOWEVENT_RESTORED));
    Push(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    app.RunFrames(1);
    EXPECT_TRUE(app.IsFocused());
    EXPECT_FALSE(app.IsPaused());
    EXPECT_FALSE(app.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    app.RunFrames(1);
    // Quitting only raises a flag for the owner to read; the application still answers for its
    // size afterwards.
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(app.ScreenWidth(), 540);
    EXPECT_EQ(app.ScreenHeight(), 960);
}

} // namespace
