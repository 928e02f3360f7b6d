/*
 * Passes the same scene manager and the same services to the Register function of four scenes in
 * turn, and keeps no state of its own.
 */
#include "game/scenes/GameScenes.h"

#include "game/scenes/HomescreenScene.h"
#include "game/scenes/LoadingChapterScene.h"
#include "game/scenes/OnboardingScene.h"
#include "game/scenes/StoryScene.h"

namespace varmo {

void RegisterGameScenes(engine::SceneManager& scenes, const SceneServices& services) {
    OnboardingScene::Register(scenes, services);
    LoadingChapterScene::Register(scenes, services);
    HomescreenScene::Register(scenes, services);
    StoryScene::Register(scenes, services);
}

} // namespace varmo
