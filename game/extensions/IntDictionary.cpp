/*
 * Stores the pairs in a vector and searches it linearly, so lookup cost grows with size.
 */
#include "game/extensions/IntDictionary.h"

#include <algorithm>

namespace varmo {

IntDictionary::IntDictionary(std::initializer_list<Entry> entries) {
    // Going through Set merges repeats: {1,2}, {3,4}, {1,5} ends as 1:5, 3:4.
    for (const auto& [key, value] : entries) {
        Set(key, value);
    }
}

void IntDictionary::Set(int key, int value) {
    auto found = std::find_if(_entries.begin(), _entries.end(),
                              [key](const Entry& entry) { return entry.first == key; });
    if (found != _entries.end()) {
        found->second = value;
        return;
    }
    // May reallocate the vector, which invalidates pointers from Find.
    _entries.emplace_back(key, value);
}

const int* IntDictionary::Find(int key) const {
    auto found = std::find_if(_entries.begin(), _entries.end(),
                              [key](const Entry& entry) { return entry.first == key; });
    return found == _entries.end() ? nullptr : &found->second;
}

} // namespace varmo
