#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

// Object templates by name: each is a builder that makes a fresh object tree under a parent (or at the
// root of the active scene) and returns its root. Spawning a template is calling its builder.
class Templates {
public:
    using Builder = std::function<GameObject&(GameObject* parent)>;

    static Templates& Current();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    // Throws std::out_of_range for an unknown name.
    GameObject& Spawn(const std::string& name, GameObject* parent = nullptr) const;

private:
    std::map<std::string, Builder> _builders;
};

} // namespace engine
