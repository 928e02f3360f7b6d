/*
 * Turns each database call into one job for a background worker, which checks the access rules
 * first and then reads or writes the tree store. The calling thread only gathers the arguments and
 * notes the signed-in user; once construction is over, the store is touched inside jobs, and that
 * includes the lookups the rules make. Opening and seeding come before the job runner exists, so
 * they run on the constructing thread.
 */
#include "platform/database/SqliteRealtimeDatabase.h"

#include "platform/accounts/SignedInUserSource.h"
#include "platform/database/DatabaseException.h"
#include "platform/storage/StorageException.h"

namespace platform {

namespace {

// Seeds before returning, so the rules and the first job already see the filled tree. When seeding
// throws, the pointer releases the store and the constructor fails with the same exception.
std::unique_ptr<JsonTreeStore> OpenStore(const std::filesystem::path& file,
                                         const std::optional<std::filesystem::path>& seedFolder) {
    auto store = std::make_unique<JsonTreeStore>(file);
    if (seedFolder) {
        store->SeedOnce(*seedFolder);
    }
    return store;
}

const char* OperationName(DatabaseOperation operation) {
    return operation == DatabaseOperation::Read ? "read" : "write";
}

} // namespace

// The rules read straight from the store and not through GetValueAsync, which would queue a
// further job and check access again. Members are built in the order of their declaration, so
// _store must stay declared before _rules, whose lambda keeps its raw pointer.
SqliteRealtimeDatabase::SqliteRealtimeDatabase(const std::filesystem::path& file,
                                               const std::optional<std::filesystem::path>& seedFolder,
                                               const SignedInUserSource& users)
    : _users(users), _store(OpenStore(file, seedFolder)),
      _rules([store = _store.get()](const DatabasePath& path) { return store->Read(path).Value(); }),
      _jobs(engine::MainThreadQueue::Current()) {}

std::string SqliteRealtimeDatabase::RootAddress() const {
    return "varmo-database://local";
}

engine::Task<DataSnapshot> SqliteRealtimeDatabase::GetValueAsync(const DatabasePath& path) {
    return Run<DataSnapshot>(DatabaseOperation::Read, path, [this, path] { return _store->Read(path); });
}

engine::Task<> SqliteRealtimeDatabase::SetValueAsync(const DatabasePath& path, nlohmann::json value,
                                                     nlohmann::json priority) {
    return Run<void>(DatabaseOperation::Write, path,
                     [this, path, value = std::move(value), priority = std::move(priority)] {
                         _store->Write(path, value, priority);
                     });
}

engine::Task<> SqliteRealtimeDatabase::SetRawJsonValueAsync(const DatabasePath& path, std::string json) {
    return Run<void>(DatabaseOperation::Write, path, [this, path, json = std::move(json)] {
        // Parsed in the job, after the access check, so a forbidden path is refused before its
        // text is looked at. With exceptions turned off, bad text gives a discarded value; the
        // text "null" parses and removes the node.
        const auto value = nlohmann::json::parse(json, nullptr, false);
        if (value.is_discarded()) {
            throw DatabaseException(DatabaseError::InvalidValue,
                                    "The raw JSON for " + path.Text() + " does not parse");
        }
        _store->Write(path, value, nullptr);
    });
}

engine::Task<> SqliteRealtimeDatabase::RemoveValueAsync(const DatabasePath& path) {
    return Run<void>(DatabaseOperation::Write, path, [this, path] { _store->Write(path, nullptr, nullptr); });
}

engine::Task<> SqliteRealtimeDatabase::UpdateChildrenAsync(DatabaseUpdates updates) {
    // Collected before the updates move into the job. An empty update list leaves nothing to check
    // and still reaches WriteAll.
    std::vector<DatabasePath> paths;
    paths.reserve(updates.size());
    for (const DatabaseUpdate& update : updates) {
        paths.push_back(update.path);
    }
    return Run<void>(DatabaseOperation::Write, std::move(paths),
                     [this, updates = std::move(updates)] { _store->WriteAll(updates); });
}

template <class T>
engine::Task<T> SqliteRealtimeDatabase::Run(DatabaseOperation operation, const DatabasePath& path,
                                            std::function<T()> work) {
    return Run<T>(operation, std::vector<DatabasePath>{path}, std::move(work));
}

template <class T>
engine::Task<T> SqliteRealtimeDatabase::Run(DatabaseOperation operation, std::vector<DatabasePath> paths,
                                            std::function<T()> work) {
    // The user is read while the job is being made, on the calling thread, so an account change
    // before the job starts does not alter whose rights apply.
    return _jobs.Run<T>([this, operation, paths = std::move(paths), user = _users.SignedInUserId(),
                         work = std::move(work)]() -> T {
        try {
            // With three paths of which the last is refused, the first two are not written either,
            // because work has not begun.
            for (const DatabasePath& path : paths) {
                Require(operation, path, user);
            }
            return work();
        } catch (const StorageException& error) {
            // Other exceptions, such as the one for raw JSON that does not parse, leave the job as
            // they are.
            throw DatabaseException(DatabaseError::Unavailable, error.what());
        }
    });
}

// Called on the worker, because the rules may read the store. A refused write to priceTable/US
// gives "Permission denied: write of /priceTable/US".
void SqliteRealtimeDatabase::Require(DatabaseOperation operation, const DatabasePath& path,
                                     const UserId& user) const {
    if (!_rules.Allows(operation, path, user)) {
        throw DatabaseException(DatabaseError::PermissionDenied, std::string("Permission denied: ") +
                                                                     OperationName(operation) + " of /" +
                                                                     path.Text());
    }
}

} // namespace platform
