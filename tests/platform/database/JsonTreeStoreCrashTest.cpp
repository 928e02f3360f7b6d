/*
 * Forks a child that writes to a database file without end, kills it with SIGKILL, then opens the
 * same file in the parent and checks what survived. The child sends the number of each finished
 * pair of writes through a pipe, so the last number read says how much must be on disk at the
 * least. The parent reaps the child and drains the pipe before it opens the store.
 */
#include "platform/database/JsonTreeStore.h"
#include "support/TemporaryFolder.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using nlohmann::json;
using platform::DatabasePath;
using platform::JsonTreeStore;
using testsupport::TemporaryFolder;

constexpr int fieldCount = 40;
constexpr std::int32_t commitsBeforeKill = 60;

// Repeats one number in every field, so a record put together from two writes holds two different
// numbers and can't equal Record(n) for any n.
json Record(std::int32_t sequence) {
    json record = {{"sequence", sequence}};
    for (int field = 0; field < fieldCount; ++field) {
        record["field" + std::to_string(field)] = sequence;
    }
    return record;
}

// Writes until killed; after each committed pair of writes, tells the parent its sequence number.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportTo) {
    JsonTreeStore store(file);
    for (std::int32_t sequence = 0;; ++sequence) {
        store.Write(DatabasePath::Parse("log").Child(std::to_string(sequence)), Record(sequence), nullptr);
        // "latest" is replaced in every round while each log entry is new, so the kill can hit an
        // insert or an overwrite.
        store.Write(DatabasePath::Parse("latest"), Record(sequence), nullptr);
        if (write(reportTo, &sequence, sizeof sequence) != sizeof sequence) {
            _exit(1);
        }
    }
}

TEST(JsonTreeStoreCrashTest, AKilledWriterKeepsEveryCommittedWriteAndNoHalfOfOne) {
    TemporaryFolder folder;
    const auto file = folder / "database.sqlite";
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(reports[0]);
        WriteUntilKilled(file, reports[1]);
    }
    // The parent has to drop its own copy of the write end, or the read loop after the kill would
    // wait forever instead of seeing end of file.
    close(reports[1]);
    std::int32_t lastCommitted = -1;
    std::int32_t sequence = 0;
    while (lastCommitted + 1 < commitsBeforeKill &&
           read(reports[0], &sequence, sizeof sequence) == sizeof sequence) {
        lastCommitted = sequence;
    }
    // Killing right after a report would always land between two writes; a pause lets it land inside one.
    std::this_thread::sleep_for(std::chrono::microseconds(2500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Numbers sent between the last read and the kill are still in the pipe and count as committed
    // too.
    while (read(reports[0], &sequence, sizeof sequence) == sizeof sequence) {
        lastCommitted = sequence;
    }
    close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped before it was killed";
    ASSERT_GE(lastCommitted + 1, commitsBeforeKill);

    JsonTreeStore store(file);
    const json log = store.Read(DatabasePath::Parse("log")).Value();
    ASSERT_TRUE(log.is_array());
    // The log may be longer than reported: with 75 as the last number, a kill between the log
    // write and its report leaves 77 entries instead of 76.
    ASSERT_GE(log.size(), static_cast<std::size_t>(lastCommitted + 1)) << "a committed write was lost";
    for (std::size_t index = 0; index < log.size(); ++index) {
        EXPECT_EQ(log[index], Record(static_cast<std::int32_t>(index)))
            << "log entry " << index << " is torn";
    }
    const json latest = store.Read(DatabasePath::Parse("latest")).Value();
    ASSERT_TRUE(latest.contains("sequence"));
    const auto latestSequence = latest["sequence"].get<std::int32_t>();
    EXPECT_GE(latestSequence, lastCommitted);
    EXPECT_EQ(latest, Record(latestSequence)) << "the replaced record mixes two writes";
}

} // namespace
