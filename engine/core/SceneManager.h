#pragma once

#include "engine/async/Task.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
template <class T> class CompletionSource;

// Scenes by name. A scene is a builder function that makes the scene's objects. A load asked for at any
// time (in Update, in a handler, while objects are being destroyed) happens at the end of the frame: the old
// scene's objects are destroyed with their callbacks, then the new scene is built. Objects made persistent
// live on. The last request of a frame wins.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The scene manager of the running application.
    static SceneManager& Current();
    static void LoadScene(const std::string& name) { Current().Load(name); }
    static Task<> LoadSceneAsync(const std::string& name) { return Current().LoadAsync(name); }

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    void Load(const std::string& name);
    // Completes once the scene has been built.
    Task<> LoadAsync(const std::string& name);

    const std::string& ActiveSceneName() const;
    Scene& ActiveScene() const { return *_active; }
    Scene& PersistentScene() const { return *_persistent; }
    bool HasPendingLoad() const { return !_pendingName.empty(); }

private:
    friend class Application;

    void TakePendingLoad(std::string& name, std::vector<CompletionSource<void>>& waiting);
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> ReleaseActive();
    const Builder& BuilderOf(const std::string& name) const;

    std::map<std::string, Builder> _builders;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;
    std::string _pendingName;
    std::vector<CompletionSource<void>> _waiting;
};

} // namespace engine
