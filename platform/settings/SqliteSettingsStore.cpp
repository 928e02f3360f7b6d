/*
 * Keeps typed settings in a SQLite table and answers reads from an in-memory cache. The
 * constructor creates the table, prepares the two write statements and then fills the cache from
 * the rows. The setters meet in Store, which, like the deletions, runs its SQL through
 * WriteThrough first and then changes the cache whether or not the SQL succeeded. An exception
 * while opening or loading leaves the constructor, whereas a std::exception from a later write
 * ends in the log.
 */
#include "platform/settings/SqliteSettingsStore.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <exception>

namespace platform {

namespace {

// Stored next to each value so that a text is never read back as a number.
enum class Kind : std::int64_t { Integer = 0, Real = 1, Text = 2 };

SqliteConnection OpenSchema(const std::filesystem::path& file) {
    SqliteConnection connection(file, SqliteSync::ProcessSafe);
    // In a STRICT table an ANY column keeps a value as it was bound, so the text "007" stays text
    // and does not become the number 7.
    connection.Execute("CREATE TABLE IF NOT EXISTS settings ("
                       "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) STRICT");
    return connection;
}

} // namespace

// The statements are compiled against the table, so the connection must be initialised, and the
// schema created, before them.
SqliteSettingsStore::SqliteSettingsStore(const std::filesystem::path& file)
    : _connection(OpenSchema(file)),
      _upsert(_connection.Prepare(
          "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
          "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value")),
      _delete(_connection.Prepare("DELETE FROM settings WHERE key = ?1")) {
    Load();
}

int SqliteSettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return _cache.GetInt(key, defaultValue);
}

float SqliteSettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _cache.GetFloat(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _cache.GetString(key, defaultValue);
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
    Store(key, value);
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
    Store(key, value);
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
    Store(key, std::string(value));
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    return _cache.HasKey(key);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    WriteThrough("delete", [&] { _delete.Bind(1, key).Run(); });
    // After a failed disk delete the key is gone for this run only; the row is still there for the
    // next Load.
    _cache.DeleteKey(key);
}

void SqliteSettingsStore::DeleteAll() {
    WriteThrough("delete all", [&] { _connection.Execute("DELETE FROM settings"); });
    _cache.DeleteAll();
}

void SqliteSettingsStore::Save() {
    WriteThrough("save", [&] { _connection.Checkpoint(); });
}

// Fills the cache directly and not through Store, so loading writes nothing back to the file.
void SqliteSettingsStore::Load() {
    auto rows = _connection.Prepare("SELECT key, kind, value FROM settings");
    while (rows.Step()) {
        const std::string key = rows.ColumnText(0);
        switch (static_cast<Kind>(rows.ColumnInteger(1))) {
        case Kind::Integer:
            _cache.Set(key, static_cast<int>(rows.ColumnInteger(2)));
            break;
        case Kind::Real:
            _cache.Set(key, static_cast<float>(rows.ColumnReal(2)));
            break;
        case Kind::Text:
            _cache.Set(key, rows.ColumnText(2));
            break;
        default:
            // The row stays in the table but HasKey answers false for it; setting the key later
            // replaces its kind and value.
            engine::Log::Warning("varmo - settings: ignoring the stored key " + key + " of an unknown kind");
            break;
        }
    }
}

void SqliteSettingsStore::Store(std::string_view key, const MemorySettingsStore::Value& value) {
    WriteThrough("write", [&] {
        _upsert.Bind(1, key);
        if (const int* number = std::get_if<int>(&value)) {
            _upsert.Bind(2, static_cast<std::int64_t>(Kind::Integer))
                .Bind(3, static_cast<std::int64_t>(*number));
        } else if (const float* real = std::get_if<float>(&value)) {
            // Widening a float to double is exact, so the cast back in Load gives the same float.
            _upsert.Bind(2, static_cast<std::int64_t>(Kind::Real)).Bind(3, static_cast<double>(*real));
        } else {
            _upsert.Bind(2, static_cast<std::int64_t>(Kind::Text)).Bind(3, std::get<std::string>(value));
        }
        _upsert.Run();
    });
    _cache.Set(key, value);
}

// The word in what completes the log line: "delete all" gives "settings delete all failed: ...".
void SqliteSettingsStore::WriteThrough(std::string_view what, const std::function<void()>& write) {
    try {
        write();
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - settings " + std::string(what) + " failed: " + error.what());
    }
}

} // namespace platform
