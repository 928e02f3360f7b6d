#pragma once

#include "engine/core/Log.h"
#include "game/model/Emotion.h"
#include "game/model/SkinEntry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Sprite;
}

namespace varmo {

// What the stage reads from outside, checked: chapter content lists, the user record and pictures. An index
// outside its list, a missing entry or a malformed value is logged and comes back as absent, so the stage
// draws nothing there and goes on.
class StageContent {
public:
    // Element index of the list, or null (logged, naming what was looked for).
    template <class T> static const T* At(const std::vector<T>& list, int index, std::string_view what) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            LogMissing(what, index, list.size());
            return nullptr;
        }
        return &list[static_cast<std::size_t>(index)];
    }
    // The look item index rule: a value of 0 or more is a position in the shop list, a negative one the
    // complement of a position in the chapter list.
    template <class T>
    static const T* LookItem(const std::vector<T>& shop, const std::vector<T>& chapter, int lookIndex,
                             std::string_view what) {
        return lookIndex >= 0 ? At(shop, lookIndex, what) : At(chapter, ~lookIndex, what);
    }
    // The element at index, or none (logged).
    static std::optional<int> Element(const std::vector<int>& list, int index, std::string_view what);

    // The current book's integer-list entry of the user record (key: book name + suffix); empty, logged,
    // when there is no facade or book, or the entry is not a list.
    static std::vector<int> UserList(std::string_view suffix);
    // A stored-setting barred list; empty when absent, and empty (logged) when malformed.
    static std::vector<int> StoredList(const std::string& key);

    // The picture of a content key from the open chapter; null without a log for an empty key (content's
    // "no picture"), null (logged) for a key the chapter did not load.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& key);
    // The first face of the skin for the emotion; null (logged) when the skin has none.
    static const Emotion* Face(const SkinEntry& skin, EmotionEnum emotion);

private:
    static void LogMissing(std::string_view what, int index, std::size_t size);
};

} // namespace varmo
