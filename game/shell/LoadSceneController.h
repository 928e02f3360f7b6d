#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

namespace varmo {

// The scene changes that buttons ask for: loading a named scene, leaving a chapter for the home screen and
// loading the shown scene again. A scene name that is not registered is logged and nothing loads.
class LoadSceneController : public engine::Behaviour {
public:
    // Hides the banner of the chapter-end interface; empty where the scene shows none.
    using HideBanner = std::function<void()>;

    explicit LoadSceneController(engine::GameObject& owner, HideBanner bannerAd = {});

    static LoadSceneController& Create(engine::GameObject& parent, HideBanner bannerAd = {});

    void LoadScene(const std::string& sceneName);
    // Clears the current book index, loads "Homescreen" and hides the banner.
    void ExitStory();
    void RestartScene();

private:
    HideBanner _bannerAd;
};

} // namespace varmo
