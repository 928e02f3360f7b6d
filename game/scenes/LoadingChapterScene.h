#pragma once

#include "game/backend/NetworkManager.h"

#include <string_view>

namespace engine {
class SceneManager;
}

namespace varmo {

struct SceneServices;

// The scene "LoadingChapter": the book's loading picture across the whole portrait screen under a darkening
// band, the percentage on the band, the parent of the please-wait notice and the error pop-up with its retry
// and home buttons, around the chapter content loader (LoadAddressables).
class LoadingChapterScene {
public:
    static constexpr std::string_view Name = NetworkManager::LoadingChapterScene;

    static void Register(engine::SceneManager& scenes, const SceneServices& services);
};

} // namespace varmo
