#pragma once

#include "engine/async/CompletionSource.h"
#include "platform/database/RealtimeDatabase.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// The calls of a realtime database, for choosing which ones a FaultInjectingDatabase disturbs.
enum class DatabaseCall { GetValue, SetValue, SetRawJsonValue, RemoveValue, UpdateChildren };

// A test double around any realtime database: adds latency, makes chosen calls fail and holds chosen
// completions until the test releases them, so game code can be tested against a slow, failing or
// stalled hosted database. Calls it does not disturb go straight to the wrapped database.
// A disturbed call still completes later, never inside the call; held calls may complete out of order.
class FaultInjectingDatabase : public RealtimeDatabase {
public:
    // Which calls a failure or a hold applies to: those at or below path (for a multi-path update, any of
    // its paths), of the given kind; an empty field matches every call.
    struct Match {
        std::optional<DatabasePath> path;
        std::optional<DatabaseCall> call;
    };

    explicit FaultInjectingDatabase(std::shared_ptr<RealtimeDatabase> inner);

    // Seconds of unscaled time before each call reaches the wrapped database; 0 for none.
    void SetLatency(double seconds);
    // Matching calls fail with DatabaseError::Unavailable without reaching the wrapped database.
    void Fail(Match match);
    // Matching calls reach the wrapped database, but their tasks complete only once released.
    void Hold(Match match);
    // Lets the next calls calls through; every call after them never reaches the wrapped database and never
    // completes, as though the process had died there. Code that awaits such a call stops where it stands.
    void CutOffAfter(std::size_t calls);
    // Removes every failure, hold and cut-off rule; calls already held stay held until released. Calls cut off
    // so far end with TaskCancelled: end the run that made them first, as the next start never sees them.
    void ClearRules();
    std::size_t HeldCount() const { return _held.size(); }
    // Lets the oldest held call complete (as soon as the wrapped database has answered it).
    void ReleaseOldest();
    void ReleaseAll();

    std::string RootAddress() const override;
    engine::Task<DataSnapshot> GetValueAsync(const DatabasePath& path) override;
    engine::Task<> SetValueAsync(const DatabasePath& path, nlohmann::json value,
                                 nlohmann::json priority) override;
    engine::Task<> SetRawJsonValueAsync(const DatabasePath& path, std::string json) override;
    engine::Task<> RemoveValueAsync(const DatabasePath& path) override;
    engine::Task<> UpdateChildrenAsync(DatabaseUpdates updates) override;

private:
    struct Disturbance {
        double latency = 0.0;
        bool fails = false;
        std::optional<engine::Task<>> gate;
    };

    template <class T>
    engine::Task<T> Forward(DatabaseCall call, const std::vector<DatabasePath>& paths,
                            std::function<engine::Task<T>(RealtimeDatabase&)> forward);
    // Runs without the double itself, so a held call never keeps the double alive.
    template <class T>
    static engine::Task<T> Deliver(std::shared_ptr<RealtimeDatabase> inner, Disturbance disturbance,
                                   std::string description,
                                   std::function<engine::Task<T>(RealtimeDatabase&)> forward);
    static bool Matches(const std::vector<Match>& rules, DatabaseCall call,
                        const std::vector<DatabasePath>& paths);
    // Counts the call against the cut-off; true when it falls after it.
    bool IsCutOff();

    std::shared_ptr<RealtimeDatabase> _inner;
    double _latency = 0.0;
    std::vector<Match> _failures;
    std::vector<Match> _holds;
    std::optional<std::size_t> _callsBeforeCutOff;
    // The completions of the calls made after the cut-off (CompletionSource<T> of each call's result
    // type), kept unanswered until the rules are cleared.
    std::vector<std::shared_ptr<void>> _cutOffCalls;
    std::deque<engine::CompletionSource<>> _held;
};

} // namespace platform
