#pragma once

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/backend/services/ErrorService.h"
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/support/FixedConnectivityCheck.h"
#include "game/support/MemoryRealtimeDatabase.h"
#include "game/support/RecordingAnalytics.h"
#include "game/support/RecordingSnackBar.h"
#include "platform/database/DatabaseReference.h"
#include "platform/database/FaultInjectingDatabase.h"
#include "platform/settings/MemorySettingsStore.h"
#include "platform/support/AwaitTask.h"

#include <memory>

namespace varmo::test {

// What the back-end tests stand on: an application on a manual clock with the scenes the error service
// loads, an in-memory settings store bound to the stored-setting catalogue, the in-memory database behind a
// fault injector, and a real error service whose snack bar, analytics and connectivity are doubles.
// Static state (the settings binding, the currency event, the translation table) is reset when it goes.
class BackendHarness {
public:
    BackendHarness();
    ~BackendHarness();
    BackendHarness(const BackendHarness&) = delete;
    BackendHarness& operator=(const BackendHarness&) = delete;

    // Runs frames until the task completes; returns its result or rethrows its failure.
    template <class T> decltype(auto) Await(const engine::Task<T>& task) {
        return platform::testing::AwaitTask(app, task);
    }
    platform::DatabaseReference Root() const { return database->Root(); }

    // The default data assets of content/data.
    static DefaultUserData DefaultUser();
    static DefaultBookData DefaultBook();

    engine::Application app;
    engine::LogCapture log;
    platform::MemorySettingsStore settings;
    std::shared_ptr<MemoryRealtimeDatabase> memory = std::make_shared<MemoryRealtimeDatabase>();
    std::shared_ptr<platform::FaultInjectingDatabase> database =
        std::make_shared<platform::FaultInjectingDatabase>(memory);
    RecordingSnackBar snackBar;
    RecordingAnalytics analytics;
    FixedConnectivityCheck connectivity;
    ErrorService errorService{snackBar, analytics, connectivity, app.Scenes()};
};

} // namespace varmo::test
