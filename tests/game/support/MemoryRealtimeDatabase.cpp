/*
 * Keeps the whole database as one JSON tree and a list of writes. Each writing call records and
 * applies its change before its first suspension, then waits a frame, so changes land in the order
 * the calls run, not the order their tasks finish. Put is the one place that alters the tree, and
 * it leaves no emptied parents behind. Seeding uses it too but skips the record.
 */
#include "game/support/MemoryRealtimeDatabase.h"

#include "engine/async/Awaitables.h"
#include "platform/database/DatabaseException.h"

namespace varmo::test {

engine::Task<platform::DataSnapshot>
MemoryRealtimeDatabase::GetValueAsync(const platform::DatabasePath& path) {
    // Read before the wait, so a write made during that frame is not in the result.
    platform::DataSnapshot snapshot(std::string(path.Key()), Stored(path.Text()));
    co_await engine::NextFrame();
    co_return snapshot;
}

engine::Task<> MemoryRealtimeDatabase::SetValueAsync(const platform::DatabasePath& path, nlohmann::json value,
                                                     nlohmann::json) {
    // Recorded first because the next line moves the value away.
    Record(path, value);
    Put(path, std::move(value));
    co_await engine::NextFrame();
}

engine::Task<> MemoryRealtimeDatabase::SetRawJsonValueAsync(const platform::DatabasePath& path,
                                                            std::string json) {
    // path refers to the caller's object, so it is used only before the first suspension.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    // With exceptions off, bad text parses to a discarded value. It leaves the tree and the record
    // untouched, and the failure surfaces a frame later through the task.
    const bool parsed = !value.is_discarded();
    if (parsed) {
        Record(path, value);
        Put(path, std::move(value));
    }
    co_await engine::NextFrame();
    if (!parsed) {
        throw platform::DatabaseException(platform::DatabaseError::InvalidValue, "not JSON: " + json);
    }
}

engine::Task<> MemoryRealtimeDatabase::RemoveValueAsync(const platform::DatabasePath& path) {
    Record(path, nullptr);
    Put(path, nullptr);
    co_await engine::NextFrame();
}

engine::Task<> MemoryRealtimeDatabase::UpdateChildrenAsync(platform::DatabaseUpdates updates) {
    // Applied in order with no suspension between them, so a later entry for the same path wins
    // and no reader sees half an update.
    for (platform::DatabaseUpdate& update : updates) {
        Record(update.path, update.value);
        Put(update.path, std::move(update.value));
    }
    co_await engine::NextFrame();
}

void MemoryRealtimeDatabase::Seed(std::string_view path, nlohmann::json value) {
    Put(platform::DatabasePath::Parse(path), std::move(value));
}

nlohmann::json MemoryRealtimeDatabase::Stored(std::string_view path) const {
    const nlohmann::json* node = &_root;
    const platform::DatabasePath parsed = platform::DatabasePath::Parse(path);
    for (const std::string& key : parsed.Segments()) {
        // A path that runs through a plain value, such as a/b where a is 5, reads as null like a
        // missing one.
        if (!node->is_object() || !node->contains(key)) {
            return nullptr;
        }
        node = &(*node)[key];
    }
    return *node;
}

std::vector<std::string> MemoryRealtimeDatabase::WrittenPaths() const {
    std::vector<std::string> paths;
    for (const Write& write : _writes) {
        paths.push_back(write.path);
    }
    return paths;
}

void MemoryRealtimeDatabase::Put(const platform::DatabasePath& path, nlohmann::json value) {
    // An empty object counts as a removal; an empty array is stored.
    const bool removes = value.is_null() || (value.is_object() && value.empty());
    if (path.IsRoot()) {
        _root = removes ? nlohmann::json::object() : std::move(value);
        return;
    }
    // The chain of nodes from the root to the parent, so that emptied parents can be pruned afterwards.
    std::vector<nlohmann::json*> chain{&_root};
    const std::vector<std::string>& keys = path.Segments();
    for (std::size_t depth = 0; depth + 1 < keys.size(); ++depth) {
        nlohmann::json& parent = *chain.back();
        const auto found = parent.find(keys[depth]);
        // A removal must not create parents on its way down, whereas a write replaces a plain
        // value in its path with an object.
        if (removes && (found == parent.end() || !found->is_object())) {
            return;
        }
        nlohmann::json& child = parent[keys[depth]];
        if (!child.is_object()) {
            child = nlohmann::json::object();
        }
        chain.push_back(&child);
    }
    if (!removes) {
        (*chain.back())[keys.back()] = std::move(value);
        return;
    }
    chain.back()->erase(keys.back());
    // chain[depth] sits under keys[depth - 1]. Removing a/b/c as the only value empties b, then a,
    // and both go; the root stays as an empty object.
    for (std::size_t depth = chain.size() - 1; depth > 0 && chain[depth]->empty(); --depth) {
        chain[depth - 1]->erase(keys[depth - 1]);
    }
}

void MemoryRealtimeDatabase::Record(const platform::DatabasePath& path, const nlohmann::json& value) {
    _writes.push_back({path.Text(), value});
}

} // namespace varmo::test
