#pragma once

#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/DatabaseUpdate.h"
#include "platform/storage/SqliteConnection.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// The realtime database's tree on disk: one SQLite row per leaf, keyed by its path, plus the priorities.
// Each write is one durable transaction, so a crash keeps every committed write whole and loses no part of
// one. A subtree is one range of the path index, so reading a user record is a single indexed scan.
// Not thread-safe: SqliteRealtimeDatabase uses it from its one worker thread.
class JsonTreeStore {
public:
    explicit JsonTreeStore(const std::filesystem::path& file);

    // The node at path and everything below it.
    DataSnapshot Read(const DatabasePath& path);
    // Replaces the node at path with value (null or an empty object removes it) and sets its priority
    // (null for none). Keys inside value are checked like path keys; nothing is written when one is bad.
    void Write(const DatabasePath& path, const nlohmann::json& value, const nlohmann::json& priority);
    // Replaces every node of the update (without priorities) in one transaction: all of them, or none when
    // any one fails.
    void WriteAll(const DatabaseUpdates& updates);

    // On the store's first start, writes the seed files of folder; later starts change nothing.
    // Each *.json file (in name order) is an object whose top-level keys are database paths, such as
    // "ruleCheck" or "priceTable/US", and whose values become those nodes. All seeds are one transaction;
    // a file that does not parse, a bad key or two seeds of overlapping paths fail the start.
    void SeedOnce(const std::filesystem::path& folder);

private:
    // A path as stored: "/" before and after every key, the root being "/". A subtree is then the range
    // from its own text up to the same text ending in "0" ('0' follows '/'), so one index range covers it.
    static std::string Encode(const DatabasePath& path);
    static std::string SubtreeEnd(const std::string& encodedPath);
    void WriteInTransaction(const DatabasePath& path, const nlohmann::json& value,
                            const nlohmann::json& priority);
    void DropPrioritiesOfEmptyAncestors(const DatabasePath& path);

    SqliteConnection _connection;
    SqliteStatement _selectLeaves;
    SqliteStatement _selectPriorities;
    SqliteStatement _deleteLeaves;
    SqliteStatement _deleteLeaf;
    SqliteStatement _deletePriorities;
    SqliteStatement _insertLeaf;
    SqliteStatement _insertPriority;
    SqliteStatement _deletePriorityOfEmptyNode;
    SqliteStatement _isSeeded;
    SqliteStatement _markSeeded;
};

} // namespace platform
