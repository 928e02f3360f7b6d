/*
 * Runs one prepared statement through its life: values are bound, Step moves through the rows, the
 * Column calls read the current row, and Reset readies it for another round. The Bind calls return
 * the statement so that they can be chained, and they share Check, which passes a bad result to
 * Fail. Step calls Fail directly, and Fail throws through SqliteConnection::ThrowFailure, so
 * callers see exceptions instead of SQLite codes.
 */
#include "platform/storage/SqliteStatement.h"

#include "platform/storage/SqliteConnection.h"

#include <sqlite3.h>

namespace platform {

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3_stmt* statement) : _statement(statement) {}

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call. A view with
// a null data pointer binds SQL NULL, not empty text.
SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    Check(
        sqlite3_bind_text64(_statement.get(), index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8),
        "bind text");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t number) {
    Check(sqlite3_bind_int64(_statement.get(), index, number), "bind integer");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double number) {
    Check(sqlite3_bind_double(_statement.get(), index, number), "bind real");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::span<const unsigned char> bytes) {
    Check(sqlite3_bind_blob64(_statement.get(), index, bytes.data(), bytes.size(), SQLITE_TRANSIENT),
          "bind blob");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    Check(sqlite3_bind_null(_statement.get(), index), "bind null");
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(_statement.get());
    if (result == SQLITE_ROW) {
        return true;
    }
    if (result == SQLITE_DONE) {
        return false;
    }
    Fail("step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

// The result of sqlite3_reset is dropped because it only repeats the last step's error, which Step
// has already thrown. Resetting alone would keep the old bindings.
void SqliteStatement::Reset() {
    sqlite3_reset(_statement.get());
    sqlite3_clear_bindings(_statement.get());
}

std::string SqliteStatement::ColumnText(int column) const {
    const auto* text = sqlite3_column_text(_statement.get(), column);
    // The size is asked for after the text, since fetching the text may convert the value to UTF-8
    // and change its length.
    const int size = sqlite3_column_bytes(_statement.get(), column);
    if (text == nullptr) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

std::int64_t SqliteStatement::ColumnInteger(int column) const {
    return sqlite3_column_int64(_statement.get(), column);
}

double SqliteStatement::ColumnReal(int column) const {
    return sqlite3_column_double(_statement.get(), column);
}

std::vector<unsigned char> SqliteStatement::ColumnBlob(int column) const {
    const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(_statement.get(), column));
    const int size = sqlite3_column_bytes(_statement.get(), column);
    // SQLite gives a null pointer for a zero-length blob as well as for NULL, so both come back as
    // an empty vector.
    if (bytes == nullptr) {
        return {};
    }
    return std::vector<unsigned char>(bytes, bytes + size);
}

void SqliteStatement::Fail(std::string_view step) const {
    sqlite3* connection = sqlite3_db_handle(_statement.get());
    // Message and code are taken before the reset, while they still describe the failed call.
    const std::string message =
        std::string("SQLite ") + std::string(step) + " failed: " + sqlite3_errmsg(connection);
    const int result = sqlite3_extended_errcode(connection);
    sqlite3_reset(_statement.get());
    SqliteConnection::ThrowFailure(result, message);
}

void SqliteStatement::Check(int result, std::string_view step) const {
    if (result != SQLITE_OK) {
        Fail(step);
    }
}

} // namespace platform
