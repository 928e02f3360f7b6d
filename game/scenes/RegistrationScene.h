#pragma once

#include "game/backend/NetworkManager.h"
#include "game/backend/services/AnalyticController.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneManager;
}

namespace varmo {

// The scene "Registration": the application singleton with its interface (the stopped-service, update and
// retry pop-ups and, in development builds, the on-screen console) on one canvas that survives scene loads
// with it, and the analytics controller. Loading it again after a sign-out starts the program over.
class RegistrationScene {
public:
    static constexpr std::string_view Name = NetworkManager::RegistrationScene;

    // What the scene's objects are made with; everything it refers to outlives the application's scenes.
    struct Services {
        NetworkManager::Platform platform;
        AnalyticController::Services analytics;
        // The content folder: its catalogue names each book's default data, and data/ holds the default user
        // data and the default book data of books without their own.
        std::filesystem::path contentFolder;
        // Stores this start found damaged and kept aside under these names; the scene tells the reader.
        std::vector<std::string> keptAsideStores = {};
    };

    // The catalogue's book ids in catalogue order.
    static const std::vector<std::string>& BookIds();

    // Reads the default data once and registers the scene's builder. Throws ContentError or
    // ContentFormatError when the default data cannot be read.
    static void Register(engine::SceneManager& scenes, Services services);
};

} // namespace varmo
