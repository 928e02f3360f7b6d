#pragma once

#include <filesystem>

namespace engine {
class SceneManager;
}

namespace platform {
class ContentBundles;
class SettingsStore;
} // namespace platform

namespace varmo {

class SpriteLibrary;

// What the scenes after "Registration" are built on; everything outlives the application's scenes.
struct SceneServices {
    platform::ContentBundles& contentBundles;
    SpriteLibrary& sprites;
    platform::SettingsStore& settings;
    std::filesystem::path contentFolder;
};

// Registers every scene that follows "Registration" (one line per scene in GameScenes.cpp).
void RegisterGameScenes(engine::SceneManager& scenes, const SceneServices& services);

} // namespace varmo
