#pragma once

#include "engine/async/AsyncOwner.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"
#include "game/backend/DatabaseInitializer.h"
#include "game/backend/ITimerClock.h"
#include "game/backend/services/EntryOperationQueue.h"
#include "game/backend/services/MoneyChange.h"
#include "game/datasets/DefaultBookData.h"
#include "game/datasets/DefaultUserData.h"
#include "game/model/DatabaseReplication.h"
#include "game/model/ErrorCode.h"
#include "game/model/LoginTypeEnum.h"
#include "game/model/StoriesItemType.h"
#include "game/model/TranslateLine.h"
#include "platform/content/ContentBundles.h"
#include "platform/database/DatabaseReference.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varmo {

class ErrorService;

// The user data service: owns the user record after sign-in and is the only code that reads and writes its
// entries. Reads come from memory; a write goes to the entry's database node and reaches memory only once it
// is durable, so a failed write leaves memory as it was. Every write of an entry takes that entry's turn, so
// counter operations (which read the database value, respecting a change made by another device) and plain
// sets of one entry never overlap. Money moves through one primitive, ApplyMoneyChangeAsync. It also moves
// the device account's data to a newly linked account, writes support messages, and loads the story-card and
// translation catalogues at start-up.
class DbService : public engine::AsyncOwner {
public:
    // Raised with the key after every write of "crystal", "lamp" or "freeLamp"; balance labels refresh on it.
    static engine::Event<std::string> OnValuteChanged;

    DbService(ErrorService& errorService, std::vector<std::string> bookIds,
              platform::DatabaseReference reference, DefaultUserData defaultUserData,
              std::vector<DefaultBookData> bookDatas, ITimerClock& timerClock,
              platform::ContentBundles& contentBundles);

    // Builds the user record of users/{userId} for the login type, moves the device account's backup to a new
    // account, and gives an account without balances 0 crystals and 1 lamp.
    engine::Task<> SetupDatabaseForAuthorizedUser(LoginTypeEnum loginType, std::string userId);

    // The in-memory value of an entry; none (and an error log line) for a key the record lacks.
    std::optional<std::string> GetDbEntry(const std::string& key) const;
    // Writes the entry's node in the entry's turn, then memory. A failed write is reported and fails the task
    // with memory unchanged; an unknown key fails it with nothing written.
    engine::Task<> SetDbEntryAsync(std::string name, std::string value);
    // The money primitive. In the turns of every entry it touches, reads the database values of its counters
    // and marker and writes the new balances and the marker in one atomic update; memory and the currency
    // event follow once that write is durable. A failed read fails the task with nothing written; a failed
    // write is reported and fails the task with nothing changed. A crystal credit counts as earned.
    engine::Task<MoneyOutcome> ApplyMoneyChangeAsync(MoneyChange change);
    // Adds to the counter's database value (missing counts as 0), which may go below 0; fails, writing
    // nothing, when the read or the write fails or the sum leaves the 32-bit range.
    engine::Task<> AddDatabaseEntryValuteAsync(std::string name, int addValue);
    // Subtracts from the counter's database value unless that would go below 0; false then, nothing written.
    // Fails, having taken nothing, when the read or the write fails. Once the debit is written the result is
    // true whatever the crystal spend's bookkeeping (cashback timer, "spentCrystal") does: that is retried
    // in the background and logged, never undone.
    engine::Task<bool> TryMinusDatabaseEntryValuteAsync(std::string name, int minusValue);
    // A purchase: the money change (its marker and records included) with the bookkeeping of the crystals it
    // spends, which like TryMinusDatabaseEntryValuteAsync's is retried and logged, never undone.
    engine::Task<MoneyOutcome> SpendAsync(MoneyChange change);
    // Sets one element of a barred int list entry; an index outside the list is logged and nothing is
    // written.
    engine::Task<> ChangeDatabaseEntryByIndexAsync(std::string name, int newValue, int index);
    // Writes a support message to users/{uid}/email/{name}; the node's address, or none on failure (also
    // when name is not a single valid key).
    engine::Task<std::optional<std::string>> SendEmailAsync(std::string name, std::string value);
    // users/{uid}/data/{name} read from the database as an integer; 0 when missing.
    engine::Task<int> GetDataFromServer(std::string name);

    // Keeps the node's raw JSON as the backup for the next SignInNew set-up, then removes the node. When the
    // backup cannot be read nothing is removed and the result is false.
    engine::Task<bool> BackupAndDeleteUserData(platform::DatabaseReference node);
    // The node's raw JSON, or none after a reported failure.
    engine::Task<std::optional<std::string>> GetServerDataJsonAsync(platform::DatabaseReference node);
    // Replaces the node with the JSON; false after a reported failure (the JSON is then kept on the device).
    engine::Task<bool> SetServerDataJsonAsync(platform::DatabaseReference node, std::string json);
    // Removes the node; a failure is reported.
    engine::Task<> DeleteChildData(platform::DatabaseReference node);

    // Loads "StoriesData" and "TranslateData" and hands the translation table to the translation lookups.
    engine::Task<> LoadContentCatalogues();
    const std::vector<StoriesItemType>& GetStoriesItemTypes() const { return _stories; }
    const std::vector<TranslateLine>& GetTranslateData() const { return _translateLines; }

    // Attempts of the spend bookkeeping, and the pause between two, in unscaled seconds.
    static constexpr int SideEffectAttempts = 3;
    static constexpr double SideEffectRetrySeconds = 2.0;

private:
    static bool IsValute(std::string_view name);
    // The write of SetDbEntryAsync, for a caller that holds the entry's turn.
    engine::Task<> WriteEntryInTurn(std::string name, std::string value);
    engine::Task<MoneyOutcome> ApplyInTurns(MoneyChange change, bool countEarned);
    // The database node of an entry; std::out_of_range for a key the record lacks.
    platform::DatabaseReference EntryNode(const std::string& key) const;
    void SetInMemory(const std::string& key, const std::string& value);
    // The bookkeeping of a crystal spend that has been paid: the cashback timer and "spentCrystal".
    engine::Task<> SettleCrystalSpend(int spent, bool startCashbackTimer);
    // Runs a side effect of a paid change again until it succeeds or the attempts are used up, logging each
    // failure; it never fails.
    engine::Task<> RetrySideEffect(std::string what, std::function<engine::Task<>()> effect);
    // users/{uid} of the signed-in user; std::logic_error before the first set-up.
    const platform::DatabaseReference& UserNode() const;
    // Waits for the operation; on failure reports it and gives false.
    engine::Task<bool> AwaitOrReport(engine::Task<> operation, ErrorCode errorCode, std::string devLog,
                                     std::optional<std::string> erorData);

    ErrorService& _errorService;
    ITimerClock& _timerClock;
    platform::ContentBundles& _contentBundles;
    std::unique_ptr<DatabaseInitializer> _databaseInitializer;
    // The initializer's table: the set-up rebuilds it in place, so it is the same object for its whole life.
    ReplicationTable& _replicationData;
    platform::DatabaseReference _reference;
    std::optional<platform::DatabaseReference> _userUuidReference;
    // The device account's node as raw JSON; none until a backup is taken, and again once it has moved.
    std::optional<std::string> _dbBackup;
    std::vector<StoriesItemType> _stories;
    std::vector<TranslateLine> _translateLines;
    EntryOperationQueue _entryOperations;
};

} // namespace varmo
