/*
 * Keeps the scene builders, the active and persistent scenes, and the load waiting to happen. Load
 * only records a name; the application later takes it with TakePendingLoad and swaps scenes
 * through ReleaseActive and Activate.
 */
#include "engine/core/SceneManager.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"

#include <stdexcept>

namespace engine {

SceneManager::SceneManager()
    : _active(std::make_unique<Scene>("")), _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return Application::Current().Scenes();
}

void SceneManager::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) const {
    return _builders.contains(name);
}

// An unknown name throws at the caller and leaves an earlier request in place.
void SceneManager::Load(const std::string& name) {
    if (!IsRegistered(name)) {
        throw std::invalid_argument("no scene is registered under the name " + name);
    }
    _pendingName = name;
}

Task<> SceneManager::LoadAsync(const std::string& name) {
    // Runs first, so an unknown name throws before a waiter is added.
    Load(name);
    CompletionSource<> loaded;
    _waiting.push_back(loaded);
    return loaded.GetTask();
}

const std::string& SceneManager::ActiveSceneName() const {
    return _active->name();
}

void SceneManager::TakePendingLoad(std::string& name, std::vector<CompletionSource<void>>& waiting) {
    // Both are emptied as they are taken, so requests made during the load are kept for the next
    // one.
    name = std::exchange(_pendingName, std::string());
    waiting = std::exchange(_waiting, {});
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    _active = std::move(scene);
}

// Leaves no active scene, so ActiveScene must not be used until Activate supplies one.
std::unique_ptr<Scene> SceneManager::ReleaseActive() {
    return std::exchange(_active, nullptr);
}

const SceneManager::Builder& SceneManager::BuilderOf(const std::string& name) const {
    return _builders.at(name);
}

} // namespace engine
