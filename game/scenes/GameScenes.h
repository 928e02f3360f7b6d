#pragma once

#include <filesystem>

namespace engine {
class SceneManager;
}

namespace platform {
class AdMediation;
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
    // The ad mediation service the banner slot talks to; none: the scenes show no banner.
    platform::AdMediation* ads = nullptr;
};

// Registers every scene that follows "Registration" (one line per scene in GameScenes.cpp).
void RegisterGameScenes(engine::SceneManager& scenes, const SceneServices& services);

} // namespace varmo
