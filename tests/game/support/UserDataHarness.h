#pragma once

#include "game/backend/services/DbService.h"
#include "game/support/BackendHarness.h"
#include "game/support/MockContentBundles.h"
#include "game/support/RecordingTimerClock.h"

#include <gmock/gmock.h>

namespace varmo::test {

// A real user data service for the one book "Amber Gate" over the in-memory database of a BackendHarness, for the
// tests of services that read and write the user record. Derive a fixture from it to reach the members by
// name.
struct UserDataHarness {
    BackendHarness bench;
    RecordingTimerClock timers;
    ::testing::NiceMock<MockContentBundles> content;
    DbService dbService{bench.errorService,
                        {"Amber Gate"},
                        bench.Root(),
                        BackendHarness::DefaultUser(),
                        {BackendHarness::DefaultBook()},
                        timers,
                        content};
};

} // namespace varmo::test
