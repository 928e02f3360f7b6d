#pragma once

#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowSettings {
    std::string title = "Varmo";
    // A phone held upright, at half the interface's reference size.
    int width = 540;
    int height = 960;
    bool vsync = true;
    bool resizable = true;
};

// The program's backend: an SDL window that shows the frame the software renderer drew (so it matches a
// headless screenshot pixel for pixel) and turns window events into the application's input: mouse and
// touch as pointer events in frame pixels, Escape and the phone's back key as Key::Back, text input and
// editing keys, focus and minimise as focus and pause, closing as quit.
class WindowBackend : public RenderBackend {
public:
    // Opens the window; throws std::runtime_error when there is no display to open it on.
    explicit WindowBackend(WindowSettings settings = {});
    ~WindowBackend() override;

    void PollInput(Application& application) override;
    void Render(Application& application) override;
    // Writes what the window shows, read back from it.
    void SaveScreenshot(const std::string& path) override;

protected:
    void Present() override;

private:
    struct WindowCloser {
        void operator()(SDL_Window* window) const;
    };
    struct RendererCloser {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TextureCloser {
        void operator()(SDL_Texture* texture) const;
    };

    void Handle(const SDL_Event& event, Application& application);
    void FollowWindowSize(Application& application);
    int FingerPointer(std::int64_t finger, bool release);
    // Copies the frame into the window's texture and draws it, without presenting.
    void CopyFrameToWindow();

    std::unique_ptr<SDL_Window, WindowCloser> _window;
    std::unique_ptr<SDL_Renderer, RendererCloser> _windowRenderer;
    std::unique_ptr<SDL_Texture, TextureCloser> _frameTexture;
    // Touch fingers by SDL's id, as the small pointer ids the interface sees (the mouse is pointer 0).
    std::map<std::int64_t, int> _fingers;
    bool _needsPresent = true;
};

} // namespace engine
