/*
 * Opens an SDL window, lends it to the scene's renderer to draw on, and turns SDL's event queue
 * into calls on the application and its input. PollInput first passes on the frame size, then
 * drains the queue through Handle, which converts positions to frame pixels and gives touches
 * small pointer ids. Render lets the base class do the frame, then presents if the window still
 * needs it. The renderer must leave the window before the window is destroyed, so the
 * constructor's failure path and the destructor tear down in one order: own frame, window, SDL
 * video.
 */
#include "engine/render/WindowBackend.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/graphics/SurfacePointer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

// Maps the keys that act as commands; the rest give nullopt, and the characters they type arrive
// as SDL_TEXTINPUT instead.
std::optional<Key> KeyOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return std::nullopt;
    }
}

} // namespace

void WindowBackend::WindowCloser::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

WindowBackend::WindowBackend(WindowSettings settings) : RenderBackend(settings.width, settings.height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("no display for a window: ") + SDL_GetError());
    }
    // High density lets the frame have more pixels than the window has points, which is why Handle
    // scales mouse positions.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (settings.resizable ? SDL_WINDOW_RESIZABLE : 0);
    _window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   settings.width, settings.height, flags));
    // Holds a copy of the message, because the cleanup calls below may replace SDL's own error
    // text.
    std::string failure;
    if (!_window) {
        failure = SDL_GetError();
    } else {
        try {
            _scene.GetRenderer().DrawToWindow(_window.get());
        } catch (const std::runtime_error& error) {
            failure = error.what();
        }
    }
    // A constructor that throws gets no destructor call, so the window and the video subsystem are
    // given back here.
    if (!failure.empty()) {
        _scene.GetRenderer().DrawToOwnFrame();
        _window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("the window cannot be opened: " + failure);
    }
    // SDL sends SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
}

WindowBackend::~WindowBackend() {
    // The renderer draws on the window: it goes back to a frame of its own before the window closes.
    _scene.GetRenderer().DrawToOwnFrame();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::FollowWindowSize(Application& application) {
    // The renderer follows the window's surface; a new size makes the next frame differ, so it is drawn.
    application.SetScreenSize(Width(), Height());
}

void WindowBackend::PollInput(Application& application) {
    FollowWindowSize(application);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Handle(event, application);
    }
}

// Gives a finger the same pointer id from its first event to its release. Ids start at 1 because
// the mouse is 0, and freed ids are used again: with fingers on 1 and 2, lifting the first and
// touching again gives 1, while the other finger stays 2.
int WindowBackend::FingerPointer(std::int64_t finger, bool release) {
    auto found = _fingers.find(finger);
    int pointer = 1;
    if (found != _fingers.end()) {
        pointer = found->second;
    } else {
        // The lowest id that no finger on the screen holds.
        auto taken = [this](int id) {
            return std::any_of(_fingers.begin(), _fingers.end(),
                               [id](const auto& entry) { return entry.second == id; });
        };
        while (taken(pointer)) {
            ++pointer;
        }
        _fingers[finger] = pointer;
    }
    // The id is freed for the next finger but still returned, so the Up event carries the id its
    // Down had.
    if (release) {
        _fingers.erase(finger);
    }
    return pointer;
}

void WindowBackend::Handle(const SDL_Event& event, Application& application) {
    Input& input = application.GetInput();
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window.get(), &windowWidth, &windowHeight);
    // Mouse positions come in window points; the frame may have more pixels than that (high density).
    float xScale = static_cast<float>(Width()) / static_cast<float>(std::max(windowWidth, 1));
    // A window 540 points wide with a frame of 1080 pixels gives a scale of 2, so a click at x =
    // 100 lands on pixel 200. The lower bound of 1 avoids dividing by zero.
    float yScale = static_cast<float>(Height()) / static_cast<float>(std::max(windowHeight, 1));
    switch (event.type) {
    case SDL_QUIT:
        application.Quit();
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        application.SetPaused(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        application.SetPaused(false);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            application.SetFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            application.SetFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            application.SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a window leaves the maximised state, where there may
            // be no pause to end.
            if (application.IsPaused()) {
                application.SetPaused(false);
            }
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            FollowWindowSize(application);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The system has lost what the window showed; the flag makes Render present even if
            // the frame itself has not changed.
            _needsPresent = true;
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; they are taken as touches below.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            input.QueuePointer(
                {event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                 {static_cast<float>(event.button.x) * xScale, static_cast<float>(event.button.y) * yScale},
                 0});
        }
        break;
    case SDL_MOUSEMOTION:
        // Moves are queued whether or not a button is held.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            input.QueuePointer(
                {PointerEvent::Kind::Move,
                 {static_cast<float>(event.motion.x) * xScale, static_cast<float>(event.motion.y) * yScale},
                 0});
        }
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            const float x = static_cast<float>(event.wheel.mouseX);
            const float y = static_cast<float>(event.wheel.mouseY);
            // A flipped wheel reports its amounts with the opposite sign, so they are turned back
            // to one convention. The position is scaled to frame pixels, the amounts are not.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input.QueueScroll(
                {{x * xScale, y * yScale}, {event.wheel.preciseX * flip, event.wheel.preciseY * flip}});
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        PointerEvent::Kind kind = event.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                                  : event.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                               : PointerEvent::Kind::Move;
        int pointer = FingerPointer(event.tfinger.fingerId, kind == PointerEvent::Kind::Up);
        // Finger positions are fractions of the window from 0 to 1, so they are multiplied by the
        // frame size directly: 0.5 of 1080 is pixel 540.
        input.QueuePointer(
            {kind,
             {event.tfinger.x * static_cast<float>(Width()), event.tfinger.y * static_cast<float>(Height())},
             pointer});
        break;
    }
    case SDL_KEYDOWN:
        // A held key counts once; its automatic repeats are dropped here.
        if (event.key.repeat != 0) {
            break;
        }
        if (std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
            input.QueueKey(*key);
        }
        break;
    case SDL_TEXTINPUT:
        input.QueueText(event.text.text);
        break;
    default:
        break;
    }
}

void WindowBackend::Present() {
    _scene.GetRenderer().Present();
    _needsPresent = false;
}

void WindowBackend::Render(Application& application) {
    RenderBackend::Render(application);
    // The flag starts true and Present clears it, so the first frame reaches the window in any
    // case, and a frame the base class has already presented is not presented twice.
    if (_needsPresent) {
        Present();
    }
}

} // namespace engine
