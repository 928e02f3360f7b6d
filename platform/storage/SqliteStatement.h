#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace platform {

// One prepared SQL statement. Every outside value reaches SQL only through the Bind calls,
// never by building SQL text. Parameter and column indexes start at 1 and 0 respectively, as in SQLite.
class SqliteStatement {
public:
    // Takes ownership of a statement that SqliteConnection prepared.
    explicit SqliteStatement(sqlite3_stmt* statement);

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t number);
    SqliteStatement& Bind(int index, double number);
    SqliteStatement& Bind(int index, std::span<const unsigned char> bytes);
    SqliteStatement& BindNull(int index);

    // Advances to the next row; false once the statement has finished.
    bool Step();
    // Runs a statement that returns no rows, then resets it for the next use.
    void Run();
    // Makes the statement ready to run again and clears its parameters.
    void Reset();

    std::string ColumnText(int column) const;
    std::int64_t ColumnInteger(int column) const;
    double ColumnReal(int column) const;
    std::vector<unsigned char> ColumnBlob(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };

    [[noreturn]] void Fail(std::string_view step) const;
    void Check(int result, std::string_view step) const;

    std::unique_ptr<sqlite3_stmt, Finalizer> _statement;
};

} // namespace platform
