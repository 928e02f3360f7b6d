#include "game/story/ui/LoadingTransparentPanel.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/NetworkManager.h"

namespace varmo {
namespace {

void ShowLoader(bool isActive) {
    if (NetworkManager* network = NetworkManager::NM()) {
        network->ShowLoader(isActive, LoaderType::Darkened);
    }
}

} // namespace

LoadingTransparentPanel& LoadingTransparentPanel::Create(engine::GameObject& parent) {
    engine::RectTransform& rect = engine::RectTransform::Create("LoadingTransparent", parent);
    rect.FillParent();
    rect.gameObject().AddComponent<engine::Image>().SetColor(engine::Color::Clear());
    rect.gameObject().SetActive(false);
    return rect.gameObject().AddComponent<LoadingTransparentPanel>();
}

void LoadingTransparentPanel::OnEnable() {
    isNeeded = true;
    ShowLoadingLater();
}

void LoadingTransparentPanel::OnDisable() {
    isNeeded = false;
    ShowLoader(false);
}

void LoadingTransparentPanel::ShowLoading() { ShowLoader(isNeeded); }

// Owned by the panel, not by its enabled period: a call scheduled before the panel was disabled still runs,
// and then hides the loader.
engine::Task<> LoadingTransparentPanel::ShowLoadingLater() {
    co_await engine::Delay(showLoaderSeconds);
    ShowLoading();
}

} // namespace varmo
