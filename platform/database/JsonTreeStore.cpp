#include "platform/database/JsonTreeStore.h"

#include "engine/core/Log.h"
#include "platform/database/DatabaseException.h"
#include "platform/storage/PrivateFiles.h"
#include "platform/storage/StorageException.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace platform {

namespace {

// The JSON type of a stored leaf; SQLite's own types cannot tell a boolean from an integer.
enum class LeafKind : std::int64_t { Text = 0, Integer = 1, Real = 2, Boolean = 3 };

struct Leaf {
    std::string path;
    const nlohmann::json* value;
};

SqliteConnection OpenSchema(const std::filesystem::path& file) {
    SqliteConnection connection(file, SqliteSync::Durable);
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS leaves ("
        "path TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS priorities ("
        "path TEXT PRIMARY KEY NOT NULL, priority TEXT NOT NULL) STRICT, WITHOUT ROWID;");
    return connection;
}

// The leaves of value below the stored path encodedPath, which lies depth keys below the root. Walks with its
// own stack, so no value can exhaust the call stack; a value reaching deeper than the depth limit is
// refused before anything is written.
void Flatten(const std::string& encodedPath, std::size_t depth, const nlohmann::json& value,
             std::vector<Leaf>& leaves) {
    struct Pending {
        std::string path;
        std::size_t depth;
        const nlohmann::json* value;
    };
    std::vector<Pending> pending{{encodedPath, depth, &value}};
    while (!pending.empty()) {
        Pending node = std::move(pending.back());
        pending.pop_back();
        const nlohmann::json& current = *node.value;
        if (current.is_structured() && !current.empty() && node.depth == DatabasePath::MaxDepth) {
            throw DatabaseException(DatabaseError::InvalidValue,
                                    "A database value must not reach deeper than " +
                                        std::to_string(DatabasePath::MaxDepth) + " keys");
        }
        if (current.is_object()) {
            for (const auto& [key, child] : current.items()) {
                DatabasePath::CheckKey(key);
                pending.push_back({node.path + key + "/", node.depth + 1, &child});
            }
        } else if (current.is_array()) {
            for (std::size_t index = 0; index < current.size(); ++index) {
                pending.push_back({node.path + std::to_string(index) + "/", node.depth + 1, &current[index]});
            }
        } else if (current.is_binary()) {
            throw DatabaseException(DatabaseError::InvalidValue, "A database value cannot hold binary data");
        } else if (!current.is_null()) {
            leaves.push_back({std::move(node.path), &current});
        }
    }
}

void BindLeafValue(SqliteStatement& statement, const nlohmann::json& value) {
    if (value.is_string()) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Text))
            .Bind(3, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Boolean))
            .Bind(3, static_cast<std::int64_t>(value.get<bool>() ? 1 : 0));
    } else if (value.is_number_integer() && !value.is_number_unsigned()) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Integer)).Bind(3, value.get<std::int64_t>());
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Integer)).Bind(3, value.get<std::int64_t>());
    } else {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Real)).Bind(3, value.get<double>());
    }
}

// The value of a stored leaf; none when its kind is not one this store writes.
std::optional<nlohmann::json> ReadLeafValue(const SqliteStatement& statement) {
    switch (static_cast<LeafKind>(statement.ColumnInteger(1))) {
    case LeafKind::Text:
        return statement.ColumnText(2);
    case LeafKind::Integer:
        return statement.ColumnInteger(2);
    case LeafKind::Real:
        return statement.ColumnReal(2);
    case LeafKind::Boolean:
        return statement.ColumnInteger(2) != 0;
    }
    return std::nullopt;
}

// The keys of a stored path relative to the node read ("data/crystal/"); none when the stored text is not
// a path this store writes (a key it would refuse, no closing "/", deeper than the limit).
std::optional<std::vector<std::string_view>> RelativeKeys(std::string_view relative, std::size_t depth) {
    std::vector<std::string_view> keys;
    std::size_t start = 0;
    while (start < relative.size()) {
        const std::size_t end = relative.find('/', start);
        if (end == std::string_view::npos || depth + keys.size() == DatabasePath::MaxDepth) {
            return std::nullopt;
        }
        keys.push_back(relative.substr(start, end - start));
        if (!DatabasePath::IsValidKey(keys.back())) {
            return std::nullopt;
        }
        start = end + 1;
    }
    return keys;
}

// Places a leaf in the tree being read; false when a stored leaf already holds a place on its path.
bool PlaceLeaf(nlohmann::json& root, const std::vector<std::string_view>& keys, nlohmann::json value) {
    nlohmann::json* node = &root;
    for (const std::string_view key : keys) {
        if (!node->is_null() && !node->is_object()) {
            return false;
        }
        node = &(*node)[std::string(key)];
    }
    if (!node->is_null()) {
        return false;
    }
    *node = std::move(value);
    return true;
}

std::optional<std::size_t> ArrayIndex(const std::string& key) {
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key.front() == '0') ||
        !std::all_of(key.begin(), key.end(),
                     [](char character) { return character >= '0' && character <= '9'; })) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::stoul(key));
}

// A node whose keys are all small indexes, most of them present, reads back as an array, as a hosted
// realtime database returns it; so an array that was written reads back as the same array.
void RestoreArray(nlohmann::json& node) {
    std::size_t largest = 0;
    for (const auto& [key, child] : node.items()) {
        const auto index = ArrayIndex(key);
        if (!index) {
            return;
        }
        largest = std::max(largest, *index);
    }
    if (node.empty() || largest >= 2 * node.size()) {
        return;
    }
    nlohmann::json array = nlohmann::json::array();
    for (std::size_t index = 0; index <= largest; ++index) {
        const auto found = node.find(std::to_string(index));
        array.push_back(found != node.end() ? std::move(*found) : nlohmann::json());
    }
    node = std::move(array);
}

// Restores the arrays of the whole tree, children before their parents, with its own stack.
void RestoreArrays(nlohmann::json& root) {
    std::vector<nlohmann::json*> objects;
    std::vector<nlohmann::json*> pending{&root};
    while (!pending.empty()) {
        nlohmann::json* node = pending.back();
        pending.pop_back();
        if (node->is_object()) {
            objects.push_back(node);
            for (auto& child : *node) {
                pending.push_back(&child);
            }
        }
    }
    // Every node comes after its parent in this list, so walking it backwards sees children first.
    for (auto node = objects.rbegin(); node != objects.rend(); ++node) {
        RestoreArray(**node);
    }
}

// Seeds are content, not the store: a bad one is a DatabaseException, so that it is never taken for damage
// of the store file (which would be kept aside).
[[noreturn]] void RefuseSeed(const std::string& message) {
    throw DatabaseException(DatabaseError::InvalidValue, message);
}

nlohmann::json ParseSeedFile(const std::filesystem::path& file) {
    constexpr std::size_t maxSeedBytes = 4 * 1024 * 1024;
    std::string text;
    try {
        text = PrivateFiles::ReadRegular(file, maxSeedBytes, PrivateFiles::Links::Follow);
    } catch (const StorageException& error) {
        RefuseSeed(error.what());
    }
    auto seed = nlohmann::json::parse(text, nullptr, false);
    if (!seed.is_object()) {
        RefuseSeed("The database seed " + file.string() +
                   " must be a JSON object whose keys are database paths");
    }
    return seed;
}

} // namespace

JsonTreeStore::JsonTreeStore(const std::filesystem::path& file)
    : _connection(OpenSchema(file)),
      _selectLeaves(
          _connection.Prepare("SELECT path, kind, value FROM leaves WHERE path >= ?1 AND path < ?2")),
      _selectPriorities(
          _connection.Prepare("SELECT path, priority FROM priorities WHERE path >= ?1 AND path < ?2")),
      _deleteLeaves(_connection.Prepare("DELETE FROM leaves WHERE path >= ?1 AND path < ?2")),
      _deleteLeaf(_connection.Prepare("DELETE FROM leaves WHERE path = ?1")),
      _deletePriorities(_connection.Prepare("DELETE FROM priorities WHERE path >= ?1 AND path < ?2")),
      _insertLeaf(_connection.Prepare("INSERT INTO leaves (path, kind, value) VALUES (?1, ?2, ?3)")),
      _insertPriority(_connection.Prepare("INSERT INTO priorities (path, priority) VALUES (?1, ?2)")),
      _deletePriorityOfEmptyNode(
          _connection.Prepare("DELETE FROM priorities WHERE path = ?1 AND NOT EXISTS "
                              "(SELECT 1 FROM leaves WHERE path >= ?1 AND path < ?2)")) {}

DataSnapshot JsonTreeStore::Read(const DatabasePath& path) {
    const std::string encoded = Encode(path);
    const std::string end = SubtreeEnd(encoded);
    const std::size_t depth = path.Segments().size();

    nlohmann::json value;
    _selectLeaves.Reset();
    _selectLeaves.Bind(1, encoded).Bind(2, end);
    while (_selectLeaves.Step()) {
        const std::string stored = _selectLeaves.ColumnText(0);
        const auto keys = RelativeKeys(std::string_view(stored).substr(encoded.size()), depth);
        if (!keys) {
            SkipDamaged(stored, "it is not a valid path");
            continue;
        }
        std::optional<nlohmann::json> leaf = ReadLeafValue(_selectLeaves);
        if (!leaf) {
            SkipDamaged(stored, "its kind is unknown");
        } else if (!PlaceLeaf(value, *keys, std::move(*leaf))) {
            SkipDamaged(stored, "another stored leaf holds its place");
        }
    }
    RestoreArrays(value);

    DataSnapshot::Priorities priorities;
    _selectPriorities.Reset();
    _selectPriorities.Bind(1, encoded).Bind(2, end);
    while (_selectPriorities.Step()) {
        const std::string stored = _selectPriorities.ColumnText(0);
        std::string relative = stored.substr(encoded.size());
        if (!relative.empty()) {
            relative.pop_back();
        }
        auto priority = nlohmann::json::parse(_selectPriorities.ColumnText(1), nullptr, false);
        if (priority.is_discarded() || !(priority.is_string() || priority.is_number())) {
            SkipDamaged(stored, "its priority does not parse");
            continue;
        }
        priorities.emplace(std::move(relative), std::move(priority));
    }
    return DataSnapshot(std::string(path.Key()), std::move(value), std::move(priorities));
}

void JsonTreeStore::Write(const DatabasePath& path, const nlohmann::json& value,
                          const nlohmann::json& priority) {
    _connection.InTransaction([&] { WriteInTransaction(path, value, priority); });
}

void JsonTreeStore::WriteAll(const DatabaseUpdates& updates) {
    _connection.InTransaction([&] {
        for (const DatabaseUpdate& update : updates) {
            WriteInTransaction(update.path, update.value, nullptr);
        }
    });
}

void JsonTreeStore::SeedMissing(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        RefuseSeed("The database seed folder " + folder.string() + " does not exist");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());

    _connection.InTransaction([&] {
        std::vector<DatabasePath> seeded;
        for (const auto& file : files) {
            const nlohmann::json seed = ParseSeedFile(file);
            for (const auto& [key, value] : seed.items()) {
                const DatabasePath path = DatabasePath::Parse(key);
                const bool overlaps =
                    std::any_of(seeded.begin(), seeded.end(), [&](const DatabasePath& other) {
                        return path.IsWithin(other) || other.IsWithin(path);
                    });
                if (overlaps) {
                    RefuseSeed("The database seed " + file.string() + " sets \"" + key +
                               "\", which another seed already covers");
                }
                seeded.push_back(path);
                if (!HasAny(path)) {
                    WriteInTransaction(path, value, nullptr);
                }
            }
        }
    });
}

void JsonTreeStore::SkipDamaged(const std::string& storedPath, const std::string& reason) {
    if (_reportedDamage.insert(storedPath).second) {
        engine::Log::Warning("varmo - database: the stored node " + storedPath.substr(0, 200) +
                             " is skipped because " + reason);
    }
}

bool JsonTreeStore::HasAny(const DatabasePath& path) {
    const std::string encoded = Encode(path);
    _selectLeaves.Reset();
    _selectLeaves.Bind(1, encoded).Bind(2, SubtreeEnd(encoded));
    const bool found = _selectLeaves.Step();
    _selectLeaves.Reset();
    return found;
}

std::string JsonTreeStore::Encode(const DatabasePath& path) {
    std::string encoded = "/";
    for (const auto& segment : path.Segments()) {
        encoded += segment;
        encoded += '/';
    }
    return encoded;
}

std::string JsonTreeStore::SubtreeEnd(const std::string& encodedPath) {
    std::string end = encodedPath;
    end.back() = '0';
    return end;
}

void JsonTreeStore::WriteInTransaction(const DatabasePath& path, const nlohmann::json& value,
                                       const nlohmann::json& priority) {
    if (!priority.is_null() && !priority.is_string() && !priority.is_number()) {
        throw DatabaseException(DatabaseError::InvalidValue, "A priority must be a text or a number");
    }
    const std::string encoded = Encode(path);
    const std::string end = SubtreeEnd(encoded);
    std::vector<Leaf> leaves;
    Flatten(encoded, path.Segments().size(), value, leaves);

    _deleteLeaves.Bind(1, encoded).Bind(2, end).Run();
    _deletePriorities.Bind(1, encoded).Bind(2, end).Run();
    // A value written below a leaf turns that leaf into a parent node.
    for (DatabasePath ancestor = path; !ancestor.IsRoot();) {
        ancestor = ancestor.Parent();
        _deleteLeaf.Bind(1, Encode(ancestor)).Run();
    }
    for (const Leaf& leaf : leaves) {
        _insertLeaf.Bind(1, leaf.path);
        BindLeafValue(_insertLeaf, *leaf.value);
        _insertLeaf.Run();
    }
    if (!priority.is_null() && !leaves.empty()) {
        _insertPriority.Bind(1, encoded).Bind(2, priority.dump()).Run();
    }
    DropPrioritiesOfEmptyAncestors(path);
}

void JsonTreeStore::DropPrioritiesOfEmptyAncestors(const DatabasePath& path) {
    for (DatabasePath ancestor = path; !ancestor.IsRoot();) {
        ancestor = ancestor.Parent();
        const std::string encoded = Encode(ancestor);
        _deletePriorityOfEmptyNode.Bind(1, encoded).Bind(2, SubtreeEnd(encoded)).Run();
    }
}

} // namespace platform
