/*
 * Sets up the application, settings and scenes that back-end tests share, and clears the static
 * state they touch when the harness goes.
 */
#include "game/support/BackendHarness.h"

#include "engine/core/SceneManager.h"
#include "game/backend/services/DbService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/ContentDocument.h"

#include <filesystem>

namespace varmo::test {

namespace {

const std::filesystem::path DataFolder = std::filesystem::path(VARMO_TEST_CONTENT_DIR) / "data";

} // namespace

BackendHarness::BackendHarness() {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    PlayerPrefsHandler::Bind(settings);
    // The scenes get empty builders, so code under test can load them by name without real
    // content.
    for (const char* scene : {"Start", "Registration", "Homescreen"}) {
        app.Scenes().Register(scene, [](engine::Scene&) {});
    }
    app.Scenes().Load("Start");
    app.RunFrames(1);
}

// These are static and outlive the harness. Resetting the preferences here drops their binding
// before the settings member is destroyed.
BackendHarness::~BackendHarness() {
    PlayerPrefsHandler::Reset();
    DbService::OnValuteChanged.Clear();
    TranslationContext::Reset();
}

DefaultUserData BackendHarness::DefaultUser() {
    return ContentDocument::Load<DefaultUserData>(DataFolder / "DefaultUserData.json");
}

DefaultBookData BackendHarness::DefaultBook() {
    return ContentDocument::Load<DefaultBookData>(DataFolder / "DefaultBookData.json");
}

} // namespace varmo::test
