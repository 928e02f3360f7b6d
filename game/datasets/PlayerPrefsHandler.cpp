/*
 * Builds the settings keys that belong to a book and keeps access to the bound settings store. The
 * key methods without a parameter append the current book's name to a fixed prefix through
 * CurrentBookKey, which asks the bound source on each call, so a key kept across a change of book
 * still names the earlier one. The store and the source are static state shared by the whole
 * program: bind them before first use, and Reset drops both. The overloads that take a bookId, and
 * SettingKey, need neither.
 */
#include "game/datasets/PlayerPrefsHandler.h"

#include <stdexcept>
#include <utility>

namespace varmo {

// Not owned: a bound store has to outlive its use here, or be dropped with Reset first.
platform::SettingsStore* PlayerPrefsHandler::_store = nullptr;
PlayerPrefsHandler::BookNameSource PlayerPrefsHandler::_currentBookName;

void PlayerPrefsHandler::Bind(platform::SettingsStore& store) {
    _store = &store;
}

void PlayerPrefsHandler::BindCurrentBookName(BookNameSource currentBookName) {
    _currentBookName = std::move(currentBookName);
}

// After this, Store and the current-book keys throw logic_error until something is bound again.
void PlayerPrefsHandler::Reset() {
    _store = nullptr;
    _currentBookName = nullptr;
}

platform::SettingsStore& PlayerPrefsHandler::Store() {
    if (_store == nullptr) {
        throw std::logic_error("PlayerPrefsHandler: no settings store is bound");
    }
    return *_store;
}

// Prefix and name are joined without a separator, so prefix "X" and book "B" give "XB". Changing
// either part makes values saved under the old key unreachable.
std::string PlayerPrefsHandler::CurrentBookKey(std::string_view baseKey) {
    if (!_currentBookName) {
        throw std::logic_error("PlayerPrefsHandler: no current book source is bound");
    }
    return std::string(baseKey) + _currentBookName();
}

std::string PlayerPrefsHandler::SECONDS_IN_GAME_INT() {
    return CurrentBookKey(SECONDS_INT);
}

// Gives the same key as the overload without a parameter when bookId equals the name the bound
// source returns, so both must keep the same prefix and order.
std::string PlayerPrefsHandler::SECONDS_IN_GAME_INT(std::string_view bookId) {
    return std::string(SECONDS_INT) + std::string(bookId);
}

std::string PlayerPrefsHandler::MC_STATS_IN_GAME_STR() {
    return CurrentBookKey(MC_STAT_STR);
}
std::string PlayerPrefsHandler::NPC_STATS_IN_GAME_STR() {
    return CurrentBookKey(NPC_STAT_STR);
}
std::string PlayerPrefsHandler::CNPC_STATS_IN_GAME_STR() {
    return CurrentBookKey(CNPC_STAT_STR);
}
std::string PlayerPrefsHandler::CASHBACK_IN_GAME_INT() {
    return CurrentBookKey(CASHBACK_INT);
}
std::string PlayerPrefsHandler::CHAPTER_LAMP_CREDITED_INT() {
    return CurrentBookKey(CHAPTER_LAMP_INT);
}
std::string PlayerPrefsHandler::CURRENT_NODE_INT() {
    return CurrentBookKey(NODE_INT);
}
std::string PlayerPrefsHandler::CURRENT_BACKGROUND_INT() {
    return CurrentBookKey(BACKGROUND_INT);
}

std::string PlayerPrefsHandler::CURRENT_BACKGROUND_X_POSITION_INT() {
    return CurrentBookKey(BACKGROUND_X_POSITION_INT);
}

std::string PlayerPrefsHandler::CURRENT_BACKGROUND_Y_POSITION_INT() {
    return CurrentBookKey(BACKGROUND_Y_POSITION_INT);
}

std::string PlayerPrefsHandler::CURRENT_BACKGROUND_SCALE_INT() {
    return CurrentBookKey(BACKGROUND_SCALE_INT);
}

std::string PlayerPrefsHandler::CURRENT_BACKGROUND_SERIALIZED_STR() {
    return CurrentBookKey(BACKGROUND_SERIALIZED);
}

std::string PlayerPrefsHandler::CURRENT_BACKGROUND_SOUND_INT() {
    return CurrentBookKey(BACKGROUND_SOUND_INT);
}
std::string PlayerPrefsHandler::CURRENT_MELODY_SOUND_INT() {
    return CurrentBookKey(MELODY_SOUND_INT);
}
std::string PlayerPrefsHandler::CURRENT_EVENT_DRESS_ID_INT() {
    return CurrentBookKey(EVENT_DRESS_ID_INT);
}
std::string PlayerPrefsHandler::CURRENT_EVENT_HAIR_ID_INT() {
    return CurrentBookKey(EVENT_HAIR_ID_INT);
}

std::string PlayerPrefsHandler::CURRENT_EVENT_ACCESSORY_ID_INT() {
    return CurrentBookKey(EVENT_ACCESSORY_ID_STR);
}

std::string PlayerPrefsHandler::CURRENT_COSTUMIZATION_ID_INT() {
    return CurrentBookKey(COSTUMIZATION_ID_INT);
}

std::string PlayerPrefsHandler::CURRENT_STATISTICS_LAST_CHAPTER_INT() {
    return CurrentBookKey(STATISTICS_LAST_CHAPTER_INT);
}

// Reaches the entry of a book that need not be the current one, and works with no source bound.
std::string PlayerPrefsHandler::CURRENT_STATISTICS_LAST_CHAPTER_INT(std::string_view bookId) {
    return std::string(STATISTICS_LAST_CHAPTER_INT) + std::string(bookId);
}

// A missing entry counts as 0, so the first call stores value itself. A negative value subtracts:
// with 32-bit integers, 5 and -2 are added as 5 + 4294967294, which wraps to 3.
void PlayerPrefsHandler::AddToPrefs(std::string_view name, int value) {
    platform::SettingsStore& store = Store();
    // Wraps like the device's own integer arithmetic instead of overflowing.
    const auto sum = static_cast<unsigned>(store.GetInt(name, 0)) + static_cast<unsigned>(value);
    store.SetInt(name, static_cast<int>(sum));
}

// These keys are returned without a book name, so each setting is shared by all books.
std::string_view PlayerPrefsHandler::SettingKey(SettingName setting) {
    switch (setting) {
    case SettingName::AnimationText:
        return ANIMATION_TEXT_INT;
    case SettingName::AnimationUI:
        return ANIMATION_UI_INT;
    case SettingName::AnimationCharacters:
        return ANIMATION_CHARACTERS_INT;
    case SettingName::AnimationBackground:
        return ANIMATION_BACKGROUND_INT;
    case SettingName::Notifications:
        return NOTIFICATIONS_INT;
    case SettingName::Vibrations:
        return VIBRATION_INT;
    case SettingName::Confidentiality:
        return CONFIDENTIALITY_INT;
    }
    // Reached only by a value that matches none of the cases, such as an integer cast to
    // SettingName; a new setting needs its own case above.
    throw std::invalid_argument("PlayerPrefsHandler: unknown setting");
}

} // namespace varmo
