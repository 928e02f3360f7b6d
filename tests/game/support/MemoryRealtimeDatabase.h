#pragma once

#include "platform/database/RealtimeDatabase.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace varmo::test {

// The realtime database for game tests: the JSON tree in memory. Each call acts on the tree at once and
// completes in the next frame, never inside the call, as the hosted database does. Every write is recorded,
// so a test can tell exactly what the game wrote. Wrap it in a FaultInjectingDatabase for latency and
// failures.
class MemoryRealtimeDatabase : public platform::RealtimeDatabase {
public:
    struct Write {
        std::string path;
        nlohmann::json value; // null for a removal
    };

    std::string RootAddress() const override { return "memory://database"; }
    engine::Task<platform::DataSnapshot> GetValueAsync(const platform::DatabasePath& path) override;
    engine::Task<> SetValueAsync(const platform::DatabasePath& path, nlohmann::json value,
                                 nlohmann::json priority) override;
    engine::Task<> SetRawJsonValueAsync(const platform::DatabasePath& path, std::string json) override;
    engine::Task<> RemoveValueAsync(const platform::DatabasePath& path) override;
    // Records one write per node of the update.
    engine::Task<> UpdateChildrenAsync(platform::DatabaseUpdates updates) override;

    // Puts a value in place at once, without recording it as a write of the game.
    void Seed(std::string_view path, nlohmann::json value);
    // What the tree holds at path now; null when nothing.
    nlohmann::json Stored(std::string_view path) const;
    const std::vector<Write>& Writes() const { return _writes; }
    std::vector<std::string> WrittenPaths() const;
    // Starts the record of writes afresh, for a test that checks only what comes next.
    void ForgetWrites() { _writes.clear(); }

private:
    void Put(const platform::DatabasePath& path, nlohmann::json value);
    void Record(const platform::DatabasePath& path, const nlohmann::json& value);

    nlohmann::json _root = nlohmann::json::object();
    std::vector<Write> _writes;
};

} // namespace varmo::test
