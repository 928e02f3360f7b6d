#pragma once

#include "game/backend/NetworkManager.h"

#include <array>
#include <string>
#include <string_view>

namespace engine {
class SceneManager;
}

namespace varmo {

struct SceneServices;

// The scene "Onboarding", which a new reader sees until the welcome reward has been taken: the greeting,
// the teaser slides, the three character stages and the final choice, on one canvas. Its pictures load
// first; the interface is built once they are in (a picture that fails to load is logged and left empty).
class OnboardingScene {
public:
    static constexpr std::string_view Name = NetworkManager::OnboardingScene;

    // The catalogue positions of the books the onboarding starts: the teaser's book, and the book of each
    // picture of the final choice.
    static constexpr int TeaserBookIndex = 0;
    static constexpr std::array<int, 3> FinalBookIndexes{0, 0, 1};

    static void Register(engine::SceneManager& scenes, const SceneServices& services);
};

} // namespace varmo
