#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/model/DatabaseReplication.h"
#include "game/model/LoginTypeEnum.h"
#include "platform/database/DataSnapshot.h"
#include "platform/database/DatabaseReference.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varmo {

class ErrorService;

// Builds the user record when a user has signed in: every entry from the default data, re-pointed to the new
// user's node, and for a returning user overlaid with what the database holds. It also brings back the copy
// of the device-local reading progress that sign-out left in the database. It owns the one table; the user
// data service works on the same table object.
class DatabaseInitializer : public engine::AsyncOwner {
public:
    // The per-book stored settings that sign-out copies to users/{uid}/{book}/progress; only these come back.
    static constexpr std::array<std::string_view, 7> BookProgressKeys = {
        "seconds",      "node",           "background",   "background_sound",
        "melody_sound", "event_dress_id", "event_hair_id"};
    // The one global stored setting of the progress copy (users/{uid}/progress).
    static constexpr std::string_view GlobalProgressKey = "tutorial";

    // The i-th book id owns the i-th book data; a book id given twice, or a count that differs, is refused
    // with std::invalid_argument.
    DatabaseInitializer(std::vector<std::string> bookIds, DefaultUserData defaultUserData,
                        std::vector<DefaultBookData> bookDatas, ErrorService& errorService);

    // Builds the table for the user whose node is userUuidReference (users/{uid}). A database value without
    // a default entry, or a stored list that does not read as one, is skipped and reported once; a balance
    // or a timer that is not a whole number is read as its default and a balance below 0 as 0, and both are
    // mended in the database; a record without its "exist" marker is reported and marked again. A failed
    // database call or a duplicate default key fails the set-up.
    engine::Task<> SetupDatabaseForAuthorizedUser(LoginTypeEnum loginType,
                                                  platform::DatabaseReference userUuidReference);

    // The user record; every set-up rebuilds this same table in place.
    ReplicationTable& ReplicationData() { return _replicationData; }

private:
    using EntryVisitor = std::function<void(std::string key, const std::string& defaultValue,
                                            platform::DatabaseReference reference)>;

    // Calls visit for every entry the defaults name, with its node under the stored user.
    void ForEachDefaultEntry(const EntryVisitor& visit) const;
    void FillReplicationWithDefaultData();
    void ResetReplicationDataReferences();

    engine::Task<> LoadStoryProgress();
    engine::Task<> ProcessStoryProgressAsync(std::string bookId);
    engine::Task<> LoadCheckedServerData();
    engine::Task<> LoadAndApplySnapshot(std::string path);
    engine::Task<> ProcessBookFields(std::string bookId);
    void ProcessField(const std::string& prefix, const platform::DataSnapshot& field);
    // Stores each allowed progress value as an integer setting named by its key followed by suffix.
    void StoreProgress(const platform::DataSnapshot& progress, const std::string& suffix,
                       const std::function<bool(std::string_view)>& isAllowed);
    // The entry for a database value, or null after noting the value as skipped.
    DatabaseReplication* FindEntryForValue(const std::string& key);
    void SkipValue(std::string key, std::string reason);
    engine::Task<> ReportSkippedValues();
    // The stored balance or timer when it is a whole number (a balance of at least 0); else the value to
    // keep and mend: 0 for a balance below 0, the entry's default for anything else.
    std::string CheckedNumber(const std::string& key, std::string value, const DatabaseReplication& entry,
                              bool timer);
    engine::Task<> RepairRecord();

    std::vector<std::string> _bookIds;
    ReplicationTable _replicationData;
    std::map<std::string, DefaultBookData, std::less<>> _defaultBookDataDictionary;
    DefaultUserData _defaultUserData;
    std::optional<platform::DatabaseReference> _userUuidReference;
    ErrorService& _errorService;
    // Database values the current set-up could not use: each key and why.
    std::vector<std::pair<std::string, std::string>> _skippedValues;
    // Values that the current set-up writes back mended: each node and its value.
    std::vector<std::pair<platform::DatabaseReference, std::string>> _repairs;
};

} // namespace varmo
