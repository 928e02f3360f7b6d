#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The root objects of one loaded scene (or of the persistent root that survives scene loads).
class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return _name; }
    int RootCount() const { return static_cast<int>(_roots.size()); }
    GameObject& Root(int index) const { return *_roots.at(static_cast<std::size_t>(index)); }
    // Finds an object by a "/"-separated path from a root's name ("Canvas/Panel/Title").
    GameObject* Find(std::string_view path) const;

private:
    friend class GameObject;
    friend class Application;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace engine
