#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Varmo";
    // A phone held upright, at half the interface's reference size.
    int width = 540;
    int height = 960;
    bool resizable = true;
};

// The program's backend: an SDL window that the software renderer draws on directly (so it matches a
// headless screenshot pixel for pixel, with no copy of the frame) and turns window events into the
// application's input: mouse and touch as pointer events in frame pixels, Escape and the phone's back key as
// Key::Back, text input and editing keys, focus and minimise as focus and pause, closing as quit.
class WindowBackend : public RenderBackend {
public:
    // Opens the window; throws std::runtime_error when there is no display to open it on.
    explicit WindowBackend(WindowSettings settings = {});
    ~WindowBackend() override;

    void PollInput(Application& application) override;
    void Render(Application& application) override;

protected:
    void Present() override;

private:
    struct WindowCloser {
        void operator()(SDL_Window* window) const;
    };

    void Handle(const SDL_Event& event, Application& application);
    void FollowWindowSize(Application& application);
    int FingerPointer(std::int64_t finger, bool release);

    std::unique_ptr<SDL_Window, WindowCloser> _window;
    // Touch fingers by SDL's id, as the small pointer ids the interface sees (the mouse is pointer 0).
    std::map<std::int64_t, int> _fingers;
    bool _needsPresent = true;
};

} // namespace engine
