/*
 * Hands scene changes to the scene manager once the name is known to be registered. ExitStory and
 * RestartScene go through LoadScene, so the same check covers them. ExitStory clears the book
 * index before it asks for the home scene and hides the banner afterwards.
 */
#include "game/shell/LoadSceneController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/backend/NetworkManager.h"

#include <stdexcept>

namespace varmo {

LoadSceneController::LoadSceneController(engine::GameObject& owner, HideBanner bannerAd)
    : engine::Behaviour(owner), _bannerAd(std::move(bannerAd)) {}

LoadSceneController& LoadSceneController::Create(engine::GameObject& parent, HideBanner bannerAd) {
    return engine::GameObject::Create("LoadSceneController", &parent)
        .AddComponent<LoadSceneController>(std::move(bannerAd));
}

void LoadSceneController::LoadScene(const std::string& sceneName) {
    engine::SceneManager& scenes = engine::SceneManager::Current();
    if (!scenes.IsRegistered(sceneName)) {
        engine::Log::Error("varmo - there is no scene " + sceneName + " to load");
        return;
    }
    scenes.Load(sceneName);
}

void LoadSceneController::ExitStory() {
    if (NetworkManager* manager = NetworkManager::NM()) {
        try {
            // -1 means no current book. A logic_error is logged and goes no further, so the reader
            // can still leave the chapter.
            manager->SetBookIndex(-1);
        } catch (const std::logic_error& error) {
            engine::Log::Error(std::string("varmo - the book index was not cleared: ") + error.what());
        }
    }
    LoadScene(std::string(NetworkManager::HomescreenScene));
    // Calling an empty std::function would throw, so a scene without a banner skips this.
    if (_bannerAd) {
        _bannerAd();
    }
}

void LoadSceneController::RestartScene() {
    LoadScene(engine::SceneManager::Current().ActiveSceneName());
}

} // namespace varmo
