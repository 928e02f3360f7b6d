#pragma once

#include "platform/database/DatabaseAccessRules.h"
#include "platform/database/JsonTreeStore.h"
#include "platform/database/RealtimeDatabase.h"
#include "platform/storage/BackgroundJobs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class SignedInUserSource;

// The embedded realtime database: the JSON tree of JsonTreeStore in one SQLite file of the user data
// folder, behind the hosted database's access rules, with all disk work on a background thread.
// Several local accounts share the one file; the rules keep each to its own nodes. The user is taken
// from the accounts service when a call is made. Create with std::make_shared on the main thread; the
// user source must outlive it.
class SqliteRealtimeDatabase : public RealtimeDatabase {
public:
    // Opens (or creates) file; on its first start, seeds it from the JSON files of seedFolder when one is
    // given (format in JsonTreeStore::SeedOnce). Throws StorageException when the file or a seed is bad.
    SqliteRealtimeDatabase(const std::filesystem::path& file,
                           const std::optional<std::filesystem::path>& seedFolder,
                           const SignedInUserSource& users);

    std::string RootAddress() const override;

    engine::Task<DataSnapshot> GetValueAsync(const DatabasePath& path) override;
    engine::Task<> SetValueAsync(const DatabasePath& path, nlohmann::json value,
                                 nlohmann::json priority) override;
    engine::Task<> SetRawJsonValueAsync(const DatabasePath& path, std::string json) override;
    engine::Task<> RemoveValueAsync(const DatabasePath& path) override;
    engine::Task<> UpdateChildrenAsync(DatabaseUpdates updates) override;

private:
    using UserId = std::optional<std::string>;

    // Runs work on the worker after the access check; storage failures become DatabaseError::Unavailable.
    template <class T>
    engine::Task<T> Run(DatabaseOperation operation, const DatabasePath& path, std::function<T()> work);
    // The same for work on several paths, every one of them checked before any work is done.
    template <class T>
    engine::Task<T> Run(DatabaseOperation operation, std::vector<DatabasePath> paths,
                        std::function<T()> work);
    void Require(DatabaseOperation operation, const DatabasePath& path, const UserId& user) const;

    const SignedInUserSource& _users;
    std::unique_ptr<JsonTreeStore> _store;
    DatabaseAccessRules _rules;
    BackgroundJobs _jobs;
};

} // namespace platform
