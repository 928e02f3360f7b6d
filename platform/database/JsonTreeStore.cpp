/*
 * Keeps a JSON tree in SQLite with one row per leaf, keyed by a path such as "/users/abc/", so
 * that a node and everything below it form one unbroken range of keys. A write flattens the value
 * into leaves, deletes the old range and inserts the new rows inside a transaction. A read walks
 * the range, rebuilds nested objects and then turns index-keyed ones back into arrays. Priorities
 * live in their own table under the same kind of key, and a priority is kept only while its node
 * has leaves.
 */
#include "platform/database/JsonTreeStore.h"

#include "platform/database/DatabaseException.h"
#include "platform/storage/StorageException.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

namespace platform {

namespace {

// The JSON type of a stored leaf; SQLite's own types cannot tell a boolean from an integer.
enum class LeafKind : std::int64_t { Text = 0, Integer = 1, Real = 2, Boolean = 3 };

// The value points into the JSON being written, which must outlive the list of leaves.
struct Leaf {
    std::string path;
    const nlohmann::json* value;
};

// The tables must exist before statements on them can be prepared, so the constructor gets its
// connection from here. A file that already has the tables keeps their rows.
SqliteConnection OpenSchema(const std::filesystem::path& file) {
    SqliteConnection connection(file, SqliteSync::Durable);
    connection.Execute(
        "CREATE TABLE IF NOT EXISTS leaves ("
        "path TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY) STRICT, WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS priorities ("
        "path TEXT PRIMARY KEY NOT NULL, priority TEXT NOT NULL) STRICT, WITHOUT ROWID;"
        "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value ANY) STRICT;");
    return connection;
}

// Array items use their index as key: [5, 6] at "/x/" gives "/x/0/" and "/x/1/". Nulls, empty
// objects and empty arrays give no leaf, so writing one of them removes the node.
void Flatten(const std::string& encodedPath, const nlohmann::json& value, std::vector<Leaf>& leaves) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            // Keys inside a value have not been through DatabasePath; one containing "/" would
            // otherwise land at a different node.
            DatabasePath::CheckKey(key);
            Flatten(encodedPath + key + "/", child, leaves);
        }
    } else if (value.is_array()) {
        for (std::size_t index = 0; index < value.size(); ++index) {
            Flatten(encodedPath + std::to_string(index) + "/", value[index], leaves);
        }
    } else if (value.is_primitive() && !value.is_null()) {
        if (value.is_binary()) {
            throw DatabaseException(DatabaseError::InvalidValue, "A database value cannot hold binary data");
        }
        leaves.push_back({encodedPath, &value});
    }
}

// Fills parameters 2 and 3 of the insert; the caller binds the path as parameter 1.
void BindLeafValue(SqliteStatement& statement, const nlohmann::json& value) {
    if (value.is_string()) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Text))
            .Bind(3, value.get_ref<const std::string&>());
    } else if (value.is_boolean()) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Boolean))
            .Bind(3, static_cast<std::int64_t>(value.get<bool>() ? 1 : 0));
    } else if (value.is_number_integer() && !value.is_number_unsigned()) {
        // SQLite integers are signed 64-bit, so unsigned values up to 9223372036854775807 are
        // stored as integers and larger ones as reals.
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Integer)).Bind(3, value.get<std::int64_t>());
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() <=
                   static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Integer)).Bind(3, value.get<std::int64_t>());
    } else {
        statement.Bind(2, static_cast<std::int64_t>(LeafKind::Real)).Bind(3, value.get<double>());
    }
}

nlohmann::json ReadLeafValue(const SqliteStatement& statement) {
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
    // Reached when the stored kind matches none of the enum's values.
    throw StorageException("The database file holds a leaf of an unknown kind");
}

// The node of root at a stored path relative to it ("data/crystal/"), made on the way when missing.
nlohmann::json& NodeAt(nlohmann::json& root, std::string_view relative) {
    nlohmann::json* node = &root;
    std::size_t start = 0;
    // For "data/crystal/" the first round takes "data" and moves start to 5, the second takes
    // "crystal" and moves it to 13, the end. An empty path returns the root itself, which is how a
    // leaf at the very path being read becomes the whole value.
    while (start < relative.size()) {
        const std::size_t end = relative.find('/', start);
        node = &(*node)[std::string(relative.substr(start, end - start))];
        start = end + 1;
    }
    return *node;
}

// Accepts only the form std::to_string writes, so "0" and "12" pass but "01" does not:
// RestoreArrays looks items up by that text. Nine digits at most keep std::stoul within range.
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
void RestoreArrays(nlohmann::json& node) {
    if (!node.is_object()) {
        return;
    }
    std::size_t largest = 0;
    bool allIndexes = true;
    for (auto& [key, child] : node.items()) {
        // Children are converted first, because this node's items are moved away below.
        RestoreArrays(child);
        const auto index = ArrayIndex(key);
        if (!index) {
            allIndexes = false;
        } else {
            largest = std::max(largest, *index);
        }
    }
    // Keys 0, 1 and 3 make an array, as 3 is below 2 * 3, with null at index 2. Keys 0 and 5 stay
    // an object, as 5 is not below 2 * 2. The array thus has at most twice as many items as the
    // node had keys.
    if (!allIndexes || node.empty() || largest >= 2 * node.size()) {
        return;
    }
    nlohmann::json array = nlohmann::json::array();
    for (std::size_t index = 0; index <= largest; ++index) {
        const auto found = node.find(std::to_string(index));
        array.push_back(found != node.end() ? std::move(*found) : nlohmann::json());
    }
    node = std::move(array);
}

nlohmann::json ParseSeedFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw StorageException("Cannot read the database seed " + file.string());
    }
    std::stringstream text;
    text << input.rdbuf();
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the check below catches it too.
    auto seed = nlohmann::json::parse(text.str(), nullptr, false);
    if (!seed.is_object()) {
        throw StorageException("The database seed " + file.string() +
                               " must be a JSON object whose keys are database paths");
    }
    return seed;
}

} // namespace

// The range statements take the first key as ?1 and the end, itself excluded, as ?2. In
// _deletePriorityOfEmptyNode the range looks for leaves while ?1 alone names the row to delete.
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
                              "(SELECT 1 FROM leaves WHERE path >= ?1 AND path < ?2)")),
      _isSeeded(_connection.Prepare("SELECT 1 FROM meta WHERE name = 'seeded'")),
      _markSeeded(_connection.Prepare("INSERT INTO meta (name, value) VALUES ('seeded', 1)")) {}

DataSnapshot JsonTreeStore::Read(const DatabasePath& path) {
    const std::string encoded = Encode(path);
    const std::string end = SubtreeEnd(encoded);

    nlohmann::json value;
    // SQLite refuses new bindings on a statement that has been stepped and not reset since.
    _selectLeaves.Reset();
    _selectLeaves.Bind(1, encoded).Bind(2, end);
    while (_selectLeaves.Step()) {
        const std::string stored = _selectLeaves.ColumnText(0);
        NodeAt(value, std::string_view(stored).substr(encoded.size())) = ReadLeafValue(_selectLeaves);
    }
    // Must wait until every leaf is placed, because NodeAt looks children up by text key, which a
    // JSON array does not accept.
    RestoreArrays(value);

    DataSnapshot::Priorities priorities;
    _selectPriorities.Reset();
    _selectPriorities.Bind(1, encoded).Bind(2, end);
    while (_selectPriorities.Step()) {
        std::string relative = _selectPriorities.ColumnText(0).substr(encoded.size());
        // The stored key "/users/abc/data/" read from "/users/abc/" leaves "data/", which becomes
        // "data". The priority of the node being read keeps the empty key.
        if (!relative.empty()) {
            relative.pop_back();
        }
        priorities.emplace(std::move(relative), nlohmann::json::parse(_selectPriorities.ColumnText(1)));
    }
    return DataSnapshot(std::string(path.Key()), std::move(value), std::move(priorities));
}

void JsonTreeStore::Write(const DatabasePath& path, const nlohmann::json& value,
                          const nlohmann::json& priority) {
    _connection.InTransaction([&] { WriteInTransaction(path, value, priority); });
}

// The paths must not overlap, or a later entry would replace part of an earlier one; this is not
// checked here. No priority is passed, so the nodes written lose the ones they had.
void JsonTreeStore::WriteAll(const DatabaseUpdates& updates) {
    _connection.InTransaction([&] {
        for (const DatabaseUpdate& update : updates) {
            WriteInTransaction(update.path, update.value, nullptr);
        }
    });
}

void JsonTreeStore::SeedOnce(const std::filesystem::path& folder) {
    _isSeeded.Reset();
    if (_isSeeded.Step()) {
        // Ends the query, which would otherwise stay open on its row.
        _isSeeded.Reset();
        return;
    }
    // The folder is needed only until the seeding has succeeded once.
    if (!std::filesystem::is_directory(folder)) {
        throw StorageException("The database seed folder " + folder.string() + " does not exist");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the files apply, and a clash get
    // reported, in the same order each time.
    std::sort(files.begin(), files.end());

    _connection.InTransaction([&] {
        std::vector<DatabasePath> seeded;
        for (const auto& file : files) {
            const nlohmann::json seed = ParseSeedFile(file);
            for (const auto& [key, value] : seed.items()) {
                const DatabasePath path = DatabasePath::Parse(key);
                // Compares with the paths set so far from this file and earlier ones: "users" and
                // "users/abc" clash whichever comes first.
                const bool overlaps =
                    std::any_of(seeded.begin(), seeded.end(), [&](const DatabasePath& other) {
                        return path.IsWithin(other) || other.IsWithin(path);
                    });
                if (overlaps) {
                    throw StorageException("The database seed " + file.string() + " sets \"" + key +
                                           "\", which another seed already covers");
                }
                WriteInTransaction(path, value, nullptr);
                seeded.push_back(path);
            }
        }
        // The mark belongs to the same transaction as the seeded values, so they are committed
        // together.
        _markSeeded.Run();
    });
}

// The root becomes "/" and "users/abc" becomes "/users/abc/". The closing slash keeps "/ab/" out
// of the range of "/a/".
std::string JsonTreeStore::Encode(const DatabasePath& path) {
    std::string encoded = "/";
    for (const auto& segment : path.Segments()) {
        encoded += segment;
        encoded += '/';
    }
    return encoded;
}

// "0" is the character right after "/" in ASCII, so the range of "/a/" ends before "/a0": it takes
// in "/a/" and "/a/b/" but not "/ab/".
std::string JsonTreeStore::SubtreeEnd(const std::string& encodedPath) {
    std::string end = encodedPath;
    end.back() = '0';
    return end;
}

// Must run inside a transaction, as it replaces a subtree in several statements. The priority
// check and Flatten come before the first delete, so a value they reject throws before any row has
// changed.
void JsonTreeStore::WriteInTransaction(const DatabasePath& path, const nlohmann::json& value,
                                       const nlohmann::json& priority) {
    if (!priority.is_null() && !priority.is_string() && !priority.is_number()) {
        throw DatabaseException(DatabaseError::InvalidValue, "A priority must be a text or a number");
    }
    const std::string encoded = Encode(path);
    const std::string end = SubtreeEnd(encoded);
    std::vector<Leaf> leaves;
    Flatten(encoded, value, leaves);

    _deleteLeaves.Bind(1, encoded).Bind(2, end).Run();
    _deletePriorities.Bind(1, encoded).Bind(2, end).Run();
    // A value written below a leaf turns that leaf into a parent node.
    for (DatabasePath ancestor = path; !ancestor.IsRoot();) {
        ancestor = ancestor.Parent();
        // If the leaf stayed, NodeAt would have to look up a child in a plain value, which the
        // JSON library answers with an exception.
        _deleteLeaf.Bind(1, Encode(ancestor)).Run();
    }
    for (const Leaf& leaf : leaves) {
        _insertLeaf.Bind(1, leaf.path);
        BindLeafValue(_insertLeaf, *leaf.value);
        _insertLeaf.Run();
    }
    // A node without leaves does not exist, so a priority given along with null or an empty object
    // is not stored.
    if (!priority.is_null() && !leaves.empty()) {
        _insertPriority.Bind(1, encoded).Bind(2, priority.dump()).Run();
    }
    DropPrioritiesOfEmptyAncestors(path);
}

// Removing "users/abc/data" when it held the last leaf also drops the priorities of "users/abc",
// "users" and the root. The written node itself is left out, as its range was handled before. This
// must follow the inserts, or ancestors about to gain leaves would look empty.
void JsonTreeStore::DropPrioritiesOfEmptyAncestors(const DatabasePath& path) {
    for (DatabasePath ancestor = path; !ancestor.IsRoot();) {
        ancestor = ancestor.Parent();
        const std::string encoded = Encode(ancestor);
        _deletePriorityOfEmptyNode.Bind(1, encoded).Bind(2, SubtreeEnd(encoded)).Run();
    }
}

} // namespace platform
