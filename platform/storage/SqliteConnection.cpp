#include "platform/storage/SqliteConnection.h"

#include "platform/storage/StorageException.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {
constexpr int busyTimeoutMilliseconds = 5000;

// SQLite would create the file with the umask's mode (usually readable by everyone), and its log and
// shared-memory files copy the file's mode; making the file first with mode 0600 keeps all three private,
// whatever the folder's own mode is.
void CreateOwnerOnly(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor >= 0) {
        close(descriptor);
    } else if (errno != EEXIST) {
        throw StorageException("Cannot create " + file.string() + ": " + std::strerror(errno));
    }
}
} // namespace

void SqliteConnection::Closer::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, SqliteSync sync) {
    CreateOwnerOnly(file);
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(
        file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    _connection.reset(opened);
    if (result != SQLITE_OK) {
        const std::string reason = opened != nullptr ? sqlite3_errmsg(opened) : sqlite3_errstr(result);
        throw StorageException("Cannot open " + file.string() + ": " + reason);
    }
    sqlite3_busy_timeout(_connection.get(), busyTimeoutMilliseconds);
    Execute("PRAGMA journal_mode=WAL");
    Execute(sync == SqliteSync::Durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
}

void SqliteConnection::Execute(std::string_view sql) {
    char* error = nullptr;
    const int result = sqlite3_exec(_connection.get(), std::string(sql).c_str(), nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        const std::string reason = error != nullptr ? error : sqlite3_errstr(result);
        sqlite3_free(error);
        throw StorageException("SQLite failed: " + reason);
    }
}

SqliteStatement SqliteConnection::Prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int result = sqlite3_prepare_v3(_connection.get(), sql.data(), static_cast<int>(sql.size()),
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (result != SQLITE_OK) {
        throw StorageException(std::string("SQLite prepare failed: ") + sqlite3_errmsg(_connection.get()));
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
