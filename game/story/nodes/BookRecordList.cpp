/*
 * Copies one integer list of the current book out of the user record and gives range-checked reads
 * of it. The copy is taken once, in the constructor, so changes made through Values() stay local
 * until a caller writes them under Key(). AwaitWrite lets such a caller wait without an exception
 * stopping the story.
 */
#include "game/story/nodes/BookRecordList.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/nodes/BaseNode.h"

#include <exception>

namespace varmo {

BookRecordList::BookRecordList(std::string_view suffix) {
    NetworkManager& network = *NetworkManager::NM();
    // Book "b" with suffix "mcStats" gives the key "bmcStats".
    _key = network.GetBookName() + std::string(suffix);
    network.GetDatabaseEntry(_key, _values);
}

BookRecordList BookRecordList::Stats(StatTypeEnum type) {
    switch (type) {
    case StatTypeEnum::Npc:
        return BookRecordList("npcStats");
    case StatTypeEnum::Cnpc:
        return BookRecordList("cnpcStats");
    case StatTypeEnum::Hero:
        // Hero shares the return below, which also gives the function a result for a value outside
        // the enum.
        break;
    }
    return BookRecordList("mcStats");
}

std::string BookRecordList::TallyKey(StatTypeEnum type) {
    switch (type) {
    case StatTypeEnum::Npc:
        return PlayerPrefsHandler::NPC_STATS_IN_GAME_STR();
    case StatTypeEnum::Cnpc:
        return PlayerPrefsHandler::CNPC_STATS_IN_GAME_STR();
    case StatTypeEnum::Hero:
        break;
    }
    return PlayerPrefsHandler::MC_STATS_IN_GAME_STR();
}

engine::Task<> BookRecordList::AwaitWrite(engine::Task<> write, std::string who) {
    try {
        co_await write;
    } catch (const std::exception& error) {
        engine::Log::Error(who + ": " + error.what());
    }
}

std::optional<int> BookRecordList::At(int id, const BaseNode& node) const {
    // An empty list fails for every id.
    if (id < 0 || static_cast<std::size_t>(id) >= _values.size()) {
        engine::Log::Error(node.Describe() + ": id " + std::to_string(id) + " is outside \"" + _key + "\" (" +
                           std::to_string(_values.size()) + " elements); skipped");
        return std::nullopt;
    }
    return _values[static_cast<std::size_t>(id)];
}

} // namespace varmo
