/*
 * Turns list indexes, stored lists and picture keys into values the stage can draw, logging failed
 * lookups and handing back an empty result instead of throwing for unreadable lists. Element leans
 * on the header's At, which reports through LogMissing. UserList and StoredList catch
 * std::exception around the read, so a caller sees a short or empty list and meets the gap at its
 * next index check.
 */
#include "game/stage/StageContent.h"

#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/NodeParser.h"

#include <exception>

namespace varmo {

void StageContent::LogMissing(std::string_view what, int index, std::size_t size) {
    engine::Log::Error("varmo - no " + std::string(what) + " " + std::to_string(index) + " (there are " +
                       std::to_string(size) + "); drawn as nothing");
}

// Copies the value out, so a stored 0 stays distinct from a missing element and the result does
// not depend on the list's lifetime.
std::optional<int> StageContent::Element(const std::vector<int>& list, int index, std::string_view what) {
    const int* element = At(list, index, what);
    return element ? std::optional<int>(*element) : std::nullopt;
}

std::vector<int> StageContent::UserList(std::string_view suffix) {
    std::vector<int> list;
    NetworkManager* network = NetworkManager::NM();
    if (!network || !network->GetCurrentBook()) {
        engine::Log::Error("varmo - no current book to read \"" + std::string(suffix) + "\" of");
        return list;
    }
    try {
        network->GetDatabaseEntry(network->GetBookName() + std::string(suffix), list);
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - the user record's \"" + std::string(suffix) +
                           "\" is unreadable: " + error.what());
        // The list was handed over to be filled, so values written before the exception are
        // discarded rather than used as half a record.
        list.clear();
    }
    return list;
}

std::vector<int> StageContent::StoredList(const std::string& key) {
    try {
        return DataConvertExtentions::BarredStringToIntArray(PlayerPrefsHandler::Store().GetString(key));
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - the stored setting " + key + " is unreadable: " + error.what());
        return {};
    }
}

std::shared_ptr<engine::Sprite> StageContent::Picture(const std::string& key) {
    return key.empty() ? nullptr : NodeParser::FindSprite(key);
}

const Emotion* StageContent::Face(const SkinEntry& skin, EmotionEnum emotion) {
    for (const Emotion& face : skin.emotions) {
        if (face.type == emotion) {
            return &face;
        }
    }
    // Reached only when no face matched; with duplicates the loop has already returned the
    // earliest.
    engine::Log::Error("varmo - the skin " + skin.name + " has no face for emotion " +
                       std::to_string(static_cast<int>(emotion)) + "; drawn as nothing");
    return nullptr;
}

} // namespace varmo
