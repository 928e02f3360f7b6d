#pragma once

namespace engine {

class Application;

// What the main loop needs of a window (or of its headless stand-in): input at the start of a frame and a
// picture at its end.
class Backend {
public:
    virtual ~Backend() = default;
    // Pumps window and input events; may quit the application or change its focus and pause.
    virtual void PollInput(Application& application) = 0;
    virtual void Render(Application& application) = 0;
};

} // namespace engine
