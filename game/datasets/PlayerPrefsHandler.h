#pragma once

#include "game/datasets/SettingName.h"
#include "platform/settings/SettingsStore.h"

#include <functional>
#include <string>
#include <string_view>

namespace varmo {

// The catalogue of stored-setting keys: device-local state (preferences, the resume point of the chapter
// being read, per-chapter counters, the rate flow's dates, the offline error log) lives in the device
// settings store under these keys. A per-book key is its base key followed directly by the book id. The store
// and the source of the current book id are bound at start-up; nothing is cached, so a key built after the
// current book changed names the new book.
class PlayerPrefsHandler {
public:
    // Global keys.
    static constexpr std::string_view LANGUAGE_STR = "language";
    static constexpr std::string_view SOUND_INT = "sound";
    static constexpr std::string_view NOTIFICATIONS_INT = "notifications";
    static constexpr std::string_view ANIMATION_BACKGROUND_INT = "animation_background";
    static constexpr std::string_view ANIMATION_CHARACTERS_INT = "animation_characters";
    static constexpr std::string_view ANIMATION_TEXT_INT = "animation_text";
    static constexpr std::string_view ANIMATION_UI_INT = "animation_ui";
    static constexpr std::string_view VIBRATION_INT = "vibration";
    static constexpr std::string_view CONFIDENTIALITY_INT = "confidentiality";
    static constexpr std::string_view BOOK_QUIT_ID_INT = "book_quit_id";
    static constexpr std::string_view TUTORIAL_INT = "tutorial";
    static constexpr std::string_view FIRST_18_INT = "first_18";
    static constexpr std::string_view RATE_GAME_INT = "rate_game";
    static constexpr std::string_view STATISTICS_TIMER_STR = "statistics_timer";
    static constexpr std::string_view STATISTICS_EARNED_INT = "statistics_earned";
    static constexpr std::string_view STATISTICS_SPENT_INT = "statistics_spent";
    static constexpr std::string_view STATISTICS_CHAPTERS_READ_INT = "statistics_chapters_read";
    static constexpr std::string_view STATISTICS_BOOKS_READ_STR = "statistics_books_read";
    static constexpr std::string_view LINKED_STR = "linked";
    static constexpr std::string_view BACKUP_STR = "backup";
    static constexpr std::string_view ERROR_STR = "errors";
    static constexpr std::string_view SETUP_TIMER_STR = "setup_timer";
    static constexpr std::string_view IS_PLAYER_REWIEWED_STR = "is_player_rewiewed";
    static constexpr std::string_view BAD_REWIEW_TIMER_STR = "bad_rewiew_timer";
    static constexpr std::string_view REWIEW_SHOWED_TIMER_STR = "rewiew_showe_timer";
    static constexpr std::string_view BOOK_SORT_ORDER_STR = "book_sort_order";
    static constexpr std::string_view BOOK_READ_ORDER_STR = "book_read_order";
    static constexpr std::string_view PUSH_NOTIFICATIONS_ID_STR = "push_notifications_id";
    static constexpr std::string_view AD_CRYSTAL_VIDEO_COUNT = "ad_crystal_video_count";

    // Base keys of per-book settings.
    static constexpr std::string_view NODE_INT = "node";
    static constexpr std::string_view SECONDS_INT = "seconds";
    static constexpr std::string_view MC_STAT_STR = "mc_stat";
    static constexpr std::string_view NPC_STAT_STR = "npc_stat";
    static constexpr std::string_view CNPC_STAT_STR = "cnpc_stat";
    static constexpr std::string_view CASHBACK_INT = "cashback";
    // Set once the chapter-end lamp of the running chapter is credited; the chapter end clears it.
    static constexpr std::string_view CHAPTER_LAMP_INT = "chapter_lamp";
    static constexpr std::string_view BACKGROUND_INT = "background";
    static constexpr std::string_view BACKGROUND_X_POSITION_INT = "background_position";
    static constexpr std::string_view BACKGROUND_Y_POSITION_INT = "background_y_position";
    static constexpr std::string_view BACKGROUND_SCALE_INT = "background_scale";
    static constexpr std::string_view BACKGROUND_SERIALIZED = "background_serialized";
    static constexpr std::string_view BACKGROUND_SOUND_INT = "background_sound";
    static constexpr std::string_view MELODY_SOUND_INT = "melody_sound";
    static constexpr std::string_view COSTUMIZATION_ID_INT = "costumization_id";
    static constexpr std::string_view EVENT_DRESS_ID_INT = "event_dress_id";
    static constexpr std::string_view EVENT_HAIR_ID_INT = "event_hair_id";
    static constexpr std::string_view EVENT_ACCESSORY_ID_STR = "event_accessory_id";
    static constexpr std::string_view STATISTICS_LAST_CHAPTER_INT = "statistics_last_chapter";

    using BookNameSource = std::function<std::string()>;

    // Binds the device store that every setting is read from and written to.
    static void Bind(platform::SettingsStore& store);
    // Binds the source of the current book id (the facade's book name) used by the per-book builders.
    static void BindCurrentBookName(BookNameSource currentBookName);
    // Unbinds both; for tests and shut-down.
    static void Reset();
    // The bound store; throws std::logic_error when none is bound.
    static platform::SettingsStore& Store();

    // Per-book keys of the current book (std::logic_error when no book-id source is bound).
    static std::string SECONDS_IN_GAME_INT();
    static std::string SECONDS_IN_GAME_INT(std::string_view bookId);
    static std::string MC_STATS_IN_GAME_STR();
    static std::string NPC_STATS_IN_GAME_STR();
    static std::string CNPC_STATS_IN_GAME_STR();
    static std::string CASHBACK_IN_GAME_INT();
    static std::string CHAPTER_LAMP_CREDITED_INT();
    static std::string CURRENT_NODE_INT();
    static std::string CURRENT_BACKGROUND_INT();
    static std::string CURRENT_BACKGROUND_X_POSITION_INT();
    static std::string CURRENT_BACKGROUND_Y_POSITION_INT();
    static std::string CURRENT_BACKGROUND_SCALE_INT();
    static std::string CURRENT_BACKGROUND_SERIALIZED_STR();
    static std::string CURRENT_BACKGROUND_SOUND_INT();
    static std::string CURRENT_MELODY_SOUND_INT();
    static std::string CURRENT_EVENT_DRESS_ID_INT();
    static std::string CURRENT_EVENT_HAIR_ID_INT();
    static std::string CURRENT_EVENT_ACCESSORY_ID_INT();
    static std::string CURRENT_COSTUMIZATION_ID_INT();
    static std::string CURRENT_STATISTICS_LAST_CHAPTER_INT();
    static std::string CURRENT_STATISTICS_LAST_CHAPTER_INT(std::string_view bookId);

    // Adds value to the integer setting name (a missing key counts as 0) and stores the sum.
    static void AddToPrefs(std::string_view name, int value);

    // The stored key of a settings toggle.
    static std::string_view SettingKey(SettingName setting);

private:
    static std::string CurrentBookKey(std::string_view baseKey);

    static platform::SettingsStore* _store;
    static BookNameSource _currentBookName;
};

} // namespace varmo
