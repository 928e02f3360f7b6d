#pragma once

#include "platform/storage/SqliteStatement.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace platform {

// How hard a commit pushes data to disk. Both survive a killed process (the write-ahead log is in the file
// system before a commit returns); only Durable also survives a power cut, at the price of an fsync per
// commit.
enum class SqliteSync { Durable, ProcessSafe };

// One open SQLite file in write-ahead-log mode, owner-only, never through a link. The stores use it from
// one thread at a time.
class SqliteConnection {
public:
    // Opens or creates the file; throws DamagedStoreException when the file is damaged (not a database,
    // pages that do not hold together, a link or a file of another kind), StorageException for any other
    // failure.
    SqliteConnection(const std::filesystem::path& file, SqliteSync sync);

    // Runs SQL that takes no parameters (schema, pragmas); may hold several statements.
    void Execute(std::string_view sql);
    SqliteStatement Prepare(std::string_view sql);
    // Runs work in one write transaction: either all of it is committed or, when it throws, none of it.
    void InTransaction(const std::function<void()>& work);
    // Copies the write-ahead log into the main file and syncs it, so that every commit so far is on disk.
    void Checkpoint();

    // Throws the failure of a SQLite call: DamagedStoreException for a damaged file, else StorageException.
    [[noreturn]] static void ThrowFailure(int result, const std::string& message);

private:
    void CheckIntegrity(const std::filesystem::path& file);

    struct Closer {
        void operator()(sqlite3* connection) const;
    };

    // The file's path for the durable-write probe, at an address that stays put when the connection moves.
    std::unique_ptr<std::filesystem::path> _file;
    std::unique_ptr<sqlite3, Closer> _connection;
};

} // namespace platform
