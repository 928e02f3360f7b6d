#pragma once

namespace engine {
class Scene;
}

// The scene the program shows until the game's own scenes exist: a world sprite under the camera and a
// canvas with a rounded panel and a title in Latin and Cyrillic, so one screenshot shows that rendering,
// text, the interface and the world all work.
class PlaceholderScene {
public:
    static constexpr const char* name = "Placeholder";
    static void Build(engine::Scene& scene);
};
