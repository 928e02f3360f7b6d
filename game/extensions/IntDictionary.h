#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace varmo {

// A map from int to int that enumerates its entries in insertion order. Stored pair lists are written in the
// order their entries were first added, so a plain ordered or hashed map would reorder them on every rewrite.
class IntDictionary {
public:
    using Entry = std::pair<int, int>;

    IntDictionary() = default;
    // Adds the pairs in order; a repeated key keeps its first position and its last value.
    IntDictionary(std::initializer_list<Entry> entries);

    // Sets the value of key: an existing key keeps its position, a new key goes last.
    void Set(int key, int value);
    // The value stored under key, or null when the key is absent. Valid until the next change.
    const int* Find(int key) const;
    bool Contains(int key) const { return Find(key) != nullptr; }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

    // Equal when both hold the same pairs in the same order.
    bool operator==(const IntDictionary& other) const = default;

private:
    std::vector<Entry> _entries;
};

} // namespace varmo
