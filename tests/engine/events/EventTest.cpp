/*
 * Checks what an event does with its handler list: the order of calls, changes made by a handler
 * during a raise, removal by id, and handlers bound to a scope or a game object. Handlers write to
 * local variables captured by reference, and each test compares those records after one or more
 * raises.
 */
#include "engine/events/Event.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Event;
using engine::SubscriptionId;

TEST(EventTest, RaiseRunsHandlersInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int value) { calls.push_back("a" + std::to_string(value)); });
    event.Subscribe([&](int value) { calls.push_back("b" + std::to_string(value)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

// What changes of the handler list during a raise do to that raise and the next one.
struct ChangeDuringRaise {
    const char* name;
    bool addNew;
    bool removeLater;
    bool removeSelf;
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};
using testsupport::PrintTo;

class EventChangeTest : public ::testing::TestWithParam<ChangeDuringRaise> {};

TEST_P(EventChangeTest, SnapshotRules) {
    const auto& change = GetParam();
    Event<> event;
    std::vector<std::string> calls;
    // Both ids are declared before the handlers because the first handler captures them by
    // reference. It reads them only when the event is raised, and by then both Subscribe calls
    // have filled them in.
    SubscriptionId later;
    SubscriptionId first;
    first = event.Subscribe([&] {
        calls.push_back("first");
        if (change.addNew) {
            event.Subscribe([&] { calls.push_back("added"); });
        }
        if (change.removeLater) {
            event.Unsubscribe(later);
        }
        if (change.removeSelf) {
            event.Unsubscribe(first);
        }
    });
    later = event.Subscribe([&] { calls.push_back("later"); });
    event.Raise();
    EXPECT_EQ(calls, change.firstRaise);
    calls.clear();
    event.Raise();
    // The second raise adds handlers again if they add; only compare the prefix that matters.
    calls.resize(std::min(calls.size(), change.secondRaise.size()));
    // The cut above never lengthens the list, so a call missing from the second raise still fails
    // here.
    EXPECT_EQ(calls, change.secondRaise);
}

// Adding and removing differ in timing. A handler added during a raise waits for the next one,
// while a removed handler that has not yet run is already left out of the current one. The
// removeSelf row shows that the handler after the removed one is not skipped.
INSTANTIATE_TEST_SUITE_P(
    Table, EventChangeTest,
    ::testing::Values(
        ChangeDuringRaise{"add", true, false, false, {"first", "later"}, {"first", "later", "added"}},
        ChangeDuringRaise{"removeLater", false, true, false, {"first"}, {"first"}},
        ChangeDuringRaise{"removeSelf", false, false, true, {"first", "later"}, {"later"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EventTest, RemovingAnAbsentHandlerChangesNothing) {
    Event<> event;
    int calls = 0;
    SubscriptionId id = event.Subscribe([&] { ++calls; });
    event.Unsubscribe(SubscriptionId{999});
    event.Unsubscribe(id);
    event.Unsubscribe(id);
    // Adds 10 instead of 1 so that the total tells the handlers apart: 11 would mean the removed
    // one still ran.
    event.Subscribe([&] { calls += 10; });
    event.Raise();
    EXPECT_EQ(calls, 10);
}

TEST(EventTest, ScopedSubscriptionEndsWithItsScopeAndSurvivesTheEvent) {
    int calls = 0;
    auto event = std::make_unique<Event<>>();
    {
        auto scoped = event->SubscribeScoped([&] { ++calls; });
        event->Raise();
    }
    event->Raise();
    EXPECT_EQ(calls, 1);
    auto scoped = event->SubscribeScoped([&] { ++calls; });
    event.reset();
    scoped.Reset(); // the event is gone; this must be harmless
    EXPECT_FALSE(scoped.IsActive());
}

TEST(EventTest, OwnedHandlerStopsWhenItsOwnerIsDestroyed) {
    engine::Application app;
    Event<> event;
    int calls = 0;
    engine::GameObject& node = engine::GameObject::Create("node");
    // No id is kept: the handler's life is bound to the node passed in.
    event.Subscribe(node, [&] { ++calls; });
    event.Raise();
    engine::GameObject::Destroy(node);
    app.RunFrames(1);
    event.Raise();
    EXPECT_EQ(calls, 1);
    // The entry must leave the list, not merely be passed over when the event is raised.
    EXPECT_EQ(event.HandlerCount(), 0);
}

} // namespace
