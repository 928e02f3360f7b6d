/*
 * Maps names to builder functions that make objects on demand. Registering a name again replaces
 * its builder.
 */
#include "engine/core/Templates.h"

#include "engine/core/Application.h"

#include <stdexcept>

namespace engine {

Templates& Templates::Current() {
    return Application::Current().TemplateRegistry();
}

void Templates::Register(const std::string& name, Builder builder) {
    _builders[name] = std::move(builder);
}

bool Templates::IsRegistered(const std::string& name) const {
    return _builders.contains(name);
}

GameObject& Templates::Spawn(const std::string& name, GameObject* parent) const {
    auto found = _builders.find(name);
    if (found == _builders.end()) {
        throw std::out_of_range("no template is registered under the name " + name);
    }
    // The parent is handed over as given, null included, so placing the object is up to the
    // builder.
    return found->second(parent);
}

} // namespace engine
