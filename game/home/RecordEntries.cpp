/*
 * Reads integers and lists from the user record for display, turning a malformed value into a
 * logged 0 or empty list. Only FormatError is absorbed; another exception from the read still
 * reaches the caller.
 */
#include "game/home/RecordEntries.h"

#include "engine/core/Log.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/FormatError.h"

namespace varmo {

int RecordEntries::Integer(const std::string& key) {
    int value = 0;
    if (NetworkManager* manager = NetworkManager::NM()) {
        try {
            manager->GetDatabaseEntry(key, value);
        } catch (const FormatError& error) {
            engine::Log::Error("varmo - " + key + " is not a number, shown as 0: " + error.what());
            // Drops whatever the failed read may have left behind, so the result matches the log.
            value = 0;
        }
    }
    return value;
}

std::vector<int> RecordEntries::List(const std::string& key) {
    std::vector<int> value;
    if (NetworkManager* manager = NetworkManager::NM()) {
        try {
            manager->GetDatabaseEntry(key, value);
        } catch (const FormatError& error) {
            engine::Log::Error("varmo - " + key + " is not a list of numbers, shown as empty: " + error.what());
            // A list that failed partway must not be shown with its first elements only.
            value.clear();
        }
    }
    return value;
}

} // namespace varmo
