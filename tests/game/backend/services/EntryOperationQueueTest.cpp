/*
 * Checks that turns on one key are granted in the order they were asked for, that other keys are
 * independent, and that a turn lasts until the task holding it is destroyed. A waiting task
 * completes while the application runs frames.
 */
#include "game/backend/services/EntryOperationQueue.h"

#include "engine/core/Application.h"

#include <gtest/gtest.h>
#include <optional>

namespace varmo {
namespace {

using Turn = EntryOperationQueue::Turn;

TEST(EntryOperationQueue, TurnsOfOneKeyComeInOrderWhileOtherKeysGoAtOnce) {
    engine::Application app;
    EntryOperationQueue queue;
    // Held in optionals so that reset() can destroy the task, and the turn with it, at a chosen
    // moment.
    std::optional<engine::Task<Turn>> first = queue.WaitTurn("crystal");
    std::optional<engine::Task<Turn>> second = queue.WaitTurn("crystal");
    const engine::Task<Turn> third = queue.WaitTurn("crystal");
    const engine::Task<Turn> lamp = queue.WaitTurn("lamp");
    EXPECT_TRUE(first->IsCompleted());
    EXPECT_TRUE(lamp.IsCompleted()) << "another key does not wait";

    app.RunFrames(3);
    EXPECT_FALSE(second->IsCompleted()) << "the first turn is still held";
    first.reset();
    EXPECT_TRUE(app.RunUntil([&] { return second->IsCompleted(); }, 3));
    app.RunFrames(3);
    EXPECT_FALSE(third.IsCompleted());
    second.reset();
    EXPECT_TRUE(app.RunUntil([&] { return third.IsCompleted(); }, 3));
}

TEST(EntryOperationQueue, ATurnOutlivingItsQueueStillEnds) {
    engine::Application app;
    std::optional<engine::Task<Turn>> held;
    // Declared outside the block so that both tasks outlive the queue: releasing the held turn
    // must still wake the waiting one.
    engine::Task<Turn> waiting;
    {
        EntryOperationQueue queue;
        held = queue.WaitTurn("crystal");
        waiting = queue.WaitTurn("crystal");
    }
    held.reset();
    EXPECT_TRUE(app.RunUntil([&] { return waiting.IsCompleted(); }, 3));
}

} // namespace
} // namespace varmo
