#include "platform/storage/SqliteConnection.h"

#include "platform/storage/DamagedStoreException.h"
#include "platform/storage/DurableWriteProbe.h"
#include "platform/storage/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr int busyTimeoutMilliseconds = 5000;

// SQLite would create the file with the umask's mode (usually readable by everyone), and its log and
// shared-memory files copy the file's mode; making the file owner-only first keeps all three private,
// whatever the folder's own mode or the file's earlier one. Companions planted as links or of another
// kind would take SQLite's writes elsewhere, so they make the store unusable instead.
void PrepareOwnerOnly(const std::filesystem::path& file) {
    PrivateFiles::OpenForUpdate(file);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        struct stat status {};
        if (lstat(companion.c_str(), &status) != 0) {
            continue;
        }
        if (!S_ISREG(status.st_mode)) {
            throw DamagedStoreException("Refused " + companion.string() + ": it is not a regular file");
        }
        if ((status.st_mode & 07777) != (S_IRUSR | S_IWUSR) &&
            chmod(companion.c_str(), S_IRUSR | S_IWUSR) != 0) {
            throw StorageException("Cannot make owner-only " + companion.string() + ": " +
                                   std::strerror(errno));
        }
    }
}
// Called by SQLite after each commit to the write-ahead log, the moment a write becomes durable. Taking this
// hook turns SQLite's own automatic checkpoint off, so it checkpoints here at SQLite's usual size.
int AfterCommit(void* file, sqlite3* connection, const char* database, int pagesInLog) {
    constexpr int autoCheckpointPages = 1000;
    DurableWriteProbe::Written(*static_cast<const std::filesystem::path*>(file));
    if (pagesInLog >= autoCheckpointPages) {
        sqlite3_wal_checkpoint_v2(connection, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    return SQLITE_OK;
}
} // namespace

void SqliteConnection::ThrowFailure(int result, const std::string& message) {
    // A file that is not a database, or one whose pages do not hold together, stays so.
    const int primary = result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        throw DamagedStoreException(message);
    }
    throw StorageException(message);
}

void SqliteConnection::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteSync sync) {
    PrepareOwnerOnly(file);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(
        file.c_str(), &opened,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    _connection.reset(opened);
    if (result != SQLITE_OK) {
        const std::string reason = opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
        ThrowFailure(result, "Cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(_connection.get(), busyTimeoutMilliseconds);
    if (DurableWriteProbe::IsWatching()) {
        _file = std::make_unique<std::filesystem::path>(file);
        sqlite3_wal_hook(_connection.get(), AfterCommit, _file.get());
    }
    Execute("PRAGMA journal_mode=WAL");
    Execute(sync == SqliteSync::Durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    CheckIntegrity(file);
}

// A file cut short or overwritten in part can open and fail only at a later read; checking every page at
// the start turns that into a failure of the open, which the caller can answer by keeping the file aside.
void SqliteConnection::CheckIntegrity(const std::filesystem::path& file) {
    SqliteStatement check = Prepare("PRAGMA quick_check");
    std::string verdict = check.Step() ? check.ColumnText(0) : std::string("no answer");
    check.Reset();
    if (verdict != "ok") {
        throw DamagedStoreException("The store " + file.string() + " is damaged: " + verdict);
    }
}

void SqliteConnection::Execute(std::string_view sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(_connection.get(), std::string(sql).c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string reason = error != nullptr ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        ThrowFailure(result, "SQLite failed: " + reason);
    }
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(_connection.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) {
        ThrowFailure(sqlite3_extended_errcode(_connection.get()),
                     std::string("SQLite prepare failed: ") + sqlite3_errmsg(_connection.get()));
    }
    return SqliteStatement(statement);
}

void SqliteConnection::InTransaction(const std::function<void()>& work) {
    Execute("BEGIN IMMEDIATE");
    try {
        work();
        Execute("COMMIT");
    } catch (...) {
        // A failed commit leaves the transaction open; rolling back keeps the file as it was.
        if (sqlite3_get_autocommit(_connection.get()) == 0) {
            Execute("ROLLBACK");
        }
        throw;
    }
}

void SqliteConnection::Checkpoint() {
    Execute("PRAGMA wal_checkpoint(FULL)");
}

} // namespace platform
