/*
 * Changes a signed-in user's record by writing the database node first and copying the value into
 * the shared in-memory table afterwards. Sign-in set-up has to run first, because it fixes the
 * user's node and lets the initializer fill the table in which entry writes look up their nodes.
 * Plain sets, list edits and money changes queue on the same turns per key, so they cannot
 * interleave on one entry. The money methods end in one routine that reads, decides, writes once
 * and then updates memory, which raises the currency event; a crystal purchase adds its
 * bookkeeping after that. Account linking and catalogue loading work beside this path.
 */
#include "game/backend/services/DbService.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/services/ErrorService.h"
#include "game/backend/services/RegistrationReward.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/datasets/StoriesData.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/TranslationContext.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "platform/database/DatabasePath.h"

#include <cstdint>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace varmo {

namespace {

constexpr std::string_view Crystal = "crystal";
constexpr std::string_view Lamp = "lamp";
constexpr std::string_view FreeLamp = "freeLamp";
// IsValute leaves this key out, so a write of it changes memory without raising OnValuteChanged.
constexpr std::string_view SpentCrystal = "spentCrystal";
constexpr std::string_view StoriesDataKey = "StoriesData";
constexpr std::string_view TranslateDataKey = "TranslateData";

// The new balance of a counter; the database value is outside data, so a result past the 32-bit range is
// refused rather than wrapped.
int CheckedBalance(const std::string& name, std::int64_t balance) {
    if (balance < std::numeric_limits<int>::min() || balance > std::numeric_limits<int>::max()) {
        throw std::out_of_range(fmt::format("varmo - the counter {0} cannot hold {1}", name, balance));
    }
    return static_cast<int>(balance);
}

// Reads the first file of a catalogue bundle; messages name the key and the file.
template <class T> T ParseCatalogue(const platform::ContentAsset& asset) {
    // Calling front() on an empty list is undefined behaviour, so an empty bundle is turned into a
    // format error first.
    if (asset.files.empty()) {
        throw ContentFormatError(asset.key + ": the bundle holds no file");
    }
    const platform::ContentFile& file = asset.files.front();
    return ContentDocument::Parse<T>(file.data, asset.key + " (" + file.path.generic_string() + ")");
}

} // namespace

engine::Event<std::string> DbService::OnValuteChanged;

// Members are initialised in the order the class declares them. _replicationData binds to a table
// inside *_databaseInitializer, so the initializer has to stay declared before it; swapped, the
// reference would be taken through a pointer that is not yet constructed.
DbService::DbService(ErrorService& errorService, std::vector<std::string> bookIds,
                     platform::DatabaseReference reference, DefaultUserData defaultUserData,
                     std::vector<DefaultBookData> bookDatas, ITimerClock& timerClock,
                     platform::ContentBundles& contentBundles)
    : _errorService(errorService), _timerClock(timerClock), _contentBundles(contentBundles),
      _databaseInitializer(std::make_unique<DatabaseInitializer>(
          std::move(bookIds), std::move(defaultUserData), std::move(bookDatas), errorService)),
      _replicationData(_databaseInitializer->ReplicationData()), _reference(std::move(reference)) {}

engine::Task<> DbService::SetupDatabaseForAuthorizedUser(LoginTypeEnum loginType, std::string userId) {
    _userUuidReference = _reference.Child("users").Child(userId);
    // A local copy keeps the awaits below on this user's node even if another set-up replaces the
    // member meanwhile.
    const platform::DatabaseReference user = *_userUuidReference;
    // Has to finish before the balance writes further down, since SetDbEntryAsync throws for a key
    // that the table does not hold yet.
    co_await _databaseInitializer->SetupDatabaseForAuthorizedUser(loginType, user);
    if (loginType == LoginTypeEnum::SignInNew) {
        if (!_dbBackup) {
            // A backup that could not be read is not an empty record: the new node is left as it is.
            engine::Log::Warning("varmo - no backup of the device account to move to " + userId);
        } else {
            if (!co_await SetServerDataJsonAsync(user, *_dbBackup)) {
                // The record did not move: memory holds the device account's balances, which 0 and 1 would
                // replace.
                co_return;
            }
            // Dropped after the write has succeeded; the early return above keeps the backup in
            // memory.
            _dbBackup.reset();
        }
    }
    // The database is asked rather than the table, because a missing node must be told apart from
    // one that holds "0". A moved record with 25 crystals and no lamp node keeps its 25 and gets
    // lamp "1".
    const platform::DatabaseReference data = user.Child("data");
    const engine::Task<platform::DataSnapshot> crystal = data.Child(Crystal).GetValueAsync();
    const engine::Task<platform::DataSnapshot> lamp = data.Child(Lamp).GetValueAsync();
    co_await engine::WhenAll(crystal, lamp);
    if (!crystal.Result().Exists()) {
        co_await SetDbEntryAsync(std::string(Crystal), "0");
    }
    if (!lamp.Result().Exists()) {
        co_await SetDbEntryAsync(std::string(Lamp), "1");
    }
    // A link cut short after the record moved to the new account leaves its reward owed.
    const RegistrationReward reward(*this, _reference);
    co_await reward.PayIfOwedAsync(user);
}

// Takes no turn and waits for nothing, so while a write of the entry is under way it still returns
// the previous value.
std::optional<std::string> DbService::GetDbEntry(const std::string& key) const {
    const auto entry = _replicationData.find(key);
    if (entry == _replicationData.end()) {
        engine::Log::Error("varmo - get database entry: " + key + " error");
        return std::nullopt;
    }
    return entry->second.value;
}

engine::Task<> DbService::SetDbEntryAsync(std::string name, std::string value) {
    // Called for its exception alone: an unknown key fails here, before the task queues for a
    // turn. The node itself is looked up again once the turn has come.
    EntryNode(name);
    const EntryOperationQueue::Turn turn = co_await _entryOperations.WaitTurn(name);
    const engine::Task<> write = WriteEntryInTurn(name, std::move(value));
    co_await write;
}

// Takes no turn itself, so a caller that has read the entry under its turn can write the result
// without giving the turn up in between.
engine::Task<> DbService::WriteEntryInTurn(std::string name, std::string value) {
    const platform::DatabaseReference node = EntryNode(name);
    // A catch block cannot contain co_await, so the exception is carried out of it, reported, and
    // rethrown. The rethrow also skips SetInMemory, which keeps memory at the old value.
    std::exception_ptr failure;
    std::string message;
    try {
        const engine::Task<> write = node.SetValueAsync(value);
        co_await write;
    } catch (const std::exception& error) {
        failure = std::current_exception();
        message = error.what();
    }
    if (failure) {
        const engine::Task<> report = _errorService.SendError(ErrorCode::DataSetError, message,
                                                              "Failed to Set Data: " + name, std::nullopt);
        co_await report;
        std::rethrow_exception(failure);
    }
    SetInMemory(name, value);
}

engine::Task<MoneyOutcome> DbService::ApplyMoneyChangeAsync(MoneyChange change) {
    // Passing true makes a crystal credit count towards the earned statistic once it is written.
    const engine::Task<MoneyOutcome> apply = ApplyInTurns(std::move(change), true);
    co_return co_await apply;
}

// Works in fixed phases: resolve nodes, take turns, start the reads, let the marker decide,
// compute the new values, write them in one call, then update memory. Leaving at any point before
// the write changes nothing in the database. countEarned is false when the caller has already
// counted the credit in the statistics.
engine::Task<MoneyOutcome> DbService::ApplyInTurns(MoneyChange change, bool countEarned) {
    // Resolved before any turn is taken, so a bad key fails with nothing waited for or written.
    std::vector<std::pair<std::string, platform::DatabaseReference>> counters;
    for (const auto& [key, amount] : change.amounts) {
        counters.emplace_back(key, EntryNode(key));
    }
    std::optional<platform::DatabaseReference> markerNode;
    if (change.marker) {
        // An entry marker is part of the record and has a copy in memory to keep in step; any
        // other marker is a path below the user's node and exists in the database alone.
        markerNode =
            change.marker->isEntry ? EntryNode(change.marker->key) : UserNode().Child(change.marker->key);
    }
    std::vector<std::pair<std::string, platform::DatabaseReference>> records;
    for (const auto& record : change.records) {
        records.emplace_back(record.first, EntryNode(record.first));
    }
    // A change with nothing in it succeeds without taking a turn or touching the database.
    if (counters.empty() && !markerNode && records.empty()) {
        co_return MoneyOutcome::Applied;
    }
    // Turns are taken in key order, so two changes that share entries can never wait for each other.
    std::set<std::string> keys;
    for (const auto& counter : counters) {
        keys.insert(counter.first);
    }
    if (markerNode) {
        // A marker outside the record has no entry key, so it queues under its full path; two
        // changes that carry the same marker still run one after the other.
        keys.insert(change.marker->isEntry ? change.marker->key : markerNode->Path().Text());
    }
    for (const auto& record : records) {
        // One node written twice in one update would leave which write wins to chance.
        if (!keys.insert(record.first).second) {
            throw std::invalid_argument("varmo - a money change writes " + record.first + " twice");
        }
    }
    // The turns are kept until the coroutine ends, so no queued operation on these entries can
    // slip in between the reads and the write. As std::set iterates in sorted order, two changes
    // that both touch "lamp" and "crystal" each ask for "crystal" first.
    std::vector<EntryOperationQueue::Turn> turns;
    turns.reserve(keys.size());
    for (const std::string& key : keys) {
        const engine::Task<EntryOperationQueue::Turn> turn = _entryOperations.WaitTurn(key);
        turns.push_back(co_await turn);
    }

    // All reads start together; any failed read fails the change before anything is written.
    std::vector<engine::Task<platform::DataSnapshot>> reads;
    for (const auto& counter : counters) {
        reads.push_back(counter.second.GetValueAsync());
    }
    std::optional<engine::Task<platform::DataSnapshot>> markerRead;
    if (markerNode) {
        markerRead = markerNode->GetValueAsync();
    }
    std::vector<engine::Task<platform::DataSnapshot>> recordReads;
    for (const auto& record : records) {
        recordReads.push_back(record.second.GetValueAsync());
    }
    // The reads are already running when the marker or a counter ends the change early, so those
    // exits mark the ones they will not await.
    const auto leaveRecordsUnread = [&recordReads] {
        for (engine::Task<platform::DataSnapshot>& read : recordReads) {
            read.MarkObserved();
        }
    };
    // Keyed by full database path, because entries and markers may lie under different parents and
    // the write starts from the root reference. The new values are also collected by entry key,
    // which is what memory needs afterwards.
    std::map<std::string, nlohmann::json> update;
    std::vector<std::pair<std::string, std::string>> balances;
    // A change made before is done whatever the balances are now.
    std::optional<std::string> markerText;
    if (markerRead) {
        const platform::DataSnapshot marker = co_await *markerRead;
        std::optional<std::string> stored;
        if (marker.Exists()) {
            stored = DatabaseValue::ToText(marker.Value());
        }
        // The callback gets the stored text, or none for a missing node, and returns the text to
        // write; none from it means that this change was made before.
        markerText = change.marker->record(stored);
        if (!markerText) {
            // The marker may have been written by another device, so memory takes over the stored
            // text although this call writes nothing.
            if (change.marker->isEntry && stored) {
                SetInMemory(change.marker->key, *stored);
            }
            for (engine::Task<platform::DataSnapshot>& read : reads) {
                read.MarkObserved();
            }
            leaveRecordsUnread();
            co_return MoneyOutcome::AlreadyDone;
        }
        update.emplace(markerNode->Path().Text(), *markerText);
    }
    for (std::size_t index = 0; index < counters.size(); ++index) {
        const platform::DataSnapshot stored = co_await reads[index];
        const int current = stored.Exists() ? DatabaseValue::ToInteger(stored.Value()) : 0;
        const int amount = change.amounts.at(counters[index].first);
        // Widened before adding, so the sum itself cannot overflow: 2147483647 + 1 gives
        // 2147483648 here, and CheckedBalance then throws before anything is written.
        const std::int64_t sum = std::int64_t{current} + amount;
        // Refuses just those changes that lower a counter below zero. With 5 stored, -8 gives -3
        // and is refused; with -10 stored, +3 gives -7 and passes, because a credit must still
        // work on a negative balance.
        if (change.refuseOverdraft && amount < 0 && sum < 0) {
            // Reads up to this index have been awaited, so the later ones remain to be marked.
            // Balances already computed are dropped with the local update, so a refusal on the
            // second counter leaves the first untouched.
            for (std::size_t rest = index + 1; rest < reads.size(); ++rest) {
                reads[rest].MarkObserved();
            }
            leaveRecordsUnread();
            co_return MoneyOutcome::Refused;
        }
        balances.emplace_back(counters[index].first,
                              std::to_string(CheckedBalance(counters[index].first, sum)));
        update.emplace(counters[index].second.Path().Text(), balances.back().second);
    }
    std::vector<std::pair<std::string, std::string>> recorded;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const platform::DataSnapshot stored = co_await recordReads[index];
        std::optional<std::string> text;
        if (stored.Exists()) {
            text = DatabaseValue::ToText(stored.Value());
        }
        const std::string& key = records[index].first;
        // Each record callback sees the text now in the database and returns its replacement, or
        // none to leave the entry as it is.
        if (std::optional<std::string> value = change.records.at(key)(text)) {
            recorded.emplace_back(key, *value);
            update.emplace(records[index].second.Path().Text(), std::move(*value));
        }
    }
    // Reached when the change has no counters or marker and every record callback declined; that
    // counts as applied.
    if (update.empty()) {
        co_return MoneyOutcome::Applied;
    }

    std::exception_ptr failure;
    std::string message;
    try {
        // One node needs no multi-path update.
        const engine::Task<> write =
            update.size() == 1 ? _reference.Child(update.begin()->first).SetValueAsync(update.begin()->second)
                               : _reference.UpdateChildrenAsync(update);
        co_await write;
    } catch (const std::exception& error) {
        failure = std::current_exception();
        message = error.what();
    }
    if (failure) {
        std::string names;
        for (const auto& entry : update) {
            names += (names.empty() ? "" : ", ") + entry.first;
        }
        const engine::Task<> report = _errorService.SendError(ErrorCode::DataSetError, message,
                                                              "Failed to Set Data: " + names, std::nullopt);
        co_await report;
        std::rethrow_exception(failure);
    }
    // Runs after the write has succeeded, so a currency event raised from here announces a balance
    // that is already stored.
    for (const auto& [key, balance] : balances) {
        SetInMemory(key, balance);
        const int amount = change.amounts.at(key);
        // Debits and other counters are left out: a change of +50 crystals and -1 lamp adds 50 to
        // the earned statistic.
        if (countEarned && key == Crystal && amount > 0) {
            PlayerPrefsHandler::AddToPrefs(PlayerPrefsHandler::STATISTICS_EARNED_INT, amount);
        }
    }
    // A marker that is not an entry has no place in the table, so there is nothing to update for
    // it.
    if (markerText && change.marker->isEntry) {
        SetInMemory(change.marker->key, *markerText);
    }
    for (const auto& [key, value] : recorded) {
        SetInMemory(key, value);
    }
    co_return MoneyOutcome::Applied;
}

engine::Task<> DbService::AddDatabaseEntryValuteAsync(std::string name, int addValue) {
    if (name == Crystal) {
        PlayerPrefsHandler::AddToPrefs(PlayerPrefsHandler::STATISTICS_EARNED_INT, addValue);
    }
    MoneyChange change;
    change.amounts.emplace(std::move(name), addValue);
    // Lets the result go negative: with 3 stored, adding -5 writes "-2" instead of being refused.
    change.refuseOverdraft = false;
    // The crystal statistic was counted above, hence false; with true a credit of 10 crystals
    // would count as 20.
    const engine::Task<MoneyOutcome> apply = ApplyInTurns(std::move(change), false);
    co_await apply;
}

engine::Task<bool> DbService::TryMinusDatabaseEntryValuteAsync(std::string name, int minusValue) {
    MoneyChange change;
    change.amounts.emplace(std::move(name), -minusValue);
    const engine::Task<MoneyOutcome> debit = SpendAsync(std::move(change));
    // The change carries no marker, so AlreadyDone cannot come back and false stands for a refused
    // overdraft. A failed read or write arrives as an exception instead.
    co_return co_await debit == MoneyOutcome::Applied;
}

engine::Task<MoneyOutcome> DbService::SpendAsync(MoneyChange change) {
    const auto crystals = change.amounts.find(std::string(Crystal));
    // Worked out before the change is moved away. An entry of -30 crystals gives 30; a purchase
    // paid in lamps, or one that adds crystals, gives 0 and skips the bookkeeping below.
    const int minusValue = crystals != change.amounts.end() && crystals->second < 0 ? -crystals->second : 0;
    const engine::Task<MoneyOutcome> debit = ApplyInTurns(std::move(change), true);
    const MoneyOutcome outcome = co_await debit;
    if (outcome != MoneyOutcome::Applied || minusValue == 0) {
        co_return outcome;
    }
    // The debit is written: from here on nothing may report the purchase as unpaid.
    PlayerPrefsHandler::AddToPrefs(PlayerPrefsHandler::STATISTICS_SPENT_INT, minusValue);
    // Decided once, before the spend is added to the counter, so a later retry acts on the same
    // answer even if another spend has changed the entry. A missing entry also compares unequal to
    // "0" and gives true.
    const bool startCashbackTimer = GetDbEntry(std::string(SpentCrystal)) != "0";
    // Captures its numbers by value and merely returns the task of SettleCrystalSpend, whose
    // arguments are copied into that coroutine. It can therefore be moved into the retry and run
    // again after this method has returned.
    std::function<engine::Task<>()> settle = [this, minusValue, startCashbackTimer] {
        return SettleCrystalSpend(minusValue, startCashbackTimer);
    };
    try {
        const engine::Task<> first = settle();
        co_await first;
    } catch (const std::exception& error) {
        engine::Log::Warning(
            std::string("varmo - the bookkeeping of a paid crystal spend failed, retrying: ") + error.what());
        // Started without being awaited, so the buyer gets the outcome at once instead of sitting
        // through the pauses between attempts.
        const engine::Task<> retry =
            RetrySideEffect("the bookkeeping of a paid crystal spend", std::move(settle));
    }
    co_return outcome;
}

engine::Task<> DbService::SettleCrystalSpend(int spent, bool startCashbackTimer) {
    if (startCashbackTimer) {
        co_await _timerClock.SetNextTimer("cashback24h");
    }
    // Added last on purpose of order: if the timer fails, the counter has not been touched, and no
    // later step can fail and make a retry add the same spend twice.
    co_await AddDatabaseEntryValuteAsync(std::string(SpentCrystal), spent);
}

engine::Task<> DbService::RetrySideEffect(std::string what, std::function<engine::Task<>()> effect) {
    // Counting starts at 2 because SpendAsync has made the first attempt. With 3 attempts and a
    // pause of 2 seconds the effect runs at most twice here, each time after a pause.
    for (int attempt = 2; attempt <= SideEffectAttempts; ++attempt) {
        co_await engine::DelayUnscaled(SideEffectRetrySeconds);
        try {
            const engine::Task<> again = effect();
            co_await again;
            engine::Log::Info(fmt::format("varmo - {0} succeeded at attempt {1}", what, attempt));
            co_return;
        } catch (const std::exception& error) {
            engine::Log::Warning(fmt::format("varmo - {0} failed at attempt {1} of {2}: {3}", what, attempt,
                                             SideEffectAttempts, error.what()));
        }
    }
    engine::Log::Error(fmt::format("varmo - {0} was given up after {1} attempts; what was paid stays paid",
                                   what, SideEffectAttempts));
}

// Edits the list by reading it, changing one element and writing it back whole. The turn is taken
// before the read, so two edits of different elements cannot overwrite each other. It starts from
// the value in memory, unlike the counters, which start from the database.
engine::Task<> DbService::ChangeDatabaseEntryByIndexAsync(std::string name, int newValue, int index) {
    const EntryOperationQueue::Turn turn = co_await _entryOperations.WaitTurn(name);
    const std::optional<std::string> text = GetDbEntry(name);
    if (!text) {
        throw std::out_of_range("varmo - change database entry by index: " + name +
                                " is not an entry of the user record");
    }
    std::vector<int> list = DataConvertExtentions::BarredStringToIntArray(*text);
    // For a list of 3 elements the indexes 0 to 2 are accepted. A bad index ends the task normally
    // after the log line, whereas an unknown key above fails it.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::Log::Error(
            fmt::format("varmo - change database entry by index: {0} has no index {1} (length {2})", name,
                        index, list.size()));
        co_return;
    }
    list[static_cast<std::size_t>(index)] = newValue;
    // SetDbEntryAsync must not be used here: it would wait for the turn that this coroutine is
    // still holding.
    co_await WriteEntryInTurn(name, DataConvertExtentions::IntArrayToBarredString(list));
}

engine::Task<std::optional<std::string>> DbService::SendEmailAsync(std::string name, std::string value) {
    const std::string devLog = "Failed to Set Data: " + name;
    std::string reason;
    // The key is caller text: one valid segment only, so it can never name another node.
    if (!platform::DatabasePath::IsValidKey(name, &reason)) {
        co_await _errorService.SendError(ErrorCode::DataSetError, "not a valid message key: " + reason,
                                         devLog, std::nullopt);
        co_return std::nullopt;
    }
    // Messages are not entries of the record, so the write goes straight to the node, with no turn
    // and no copy in memory. Without a signed-in user UserNode throws, which reaches the caller as
    // an exception rather than as none.
    const platform::DatabaseReference node = UserNode().Child("email").Child(name);
    if (!co_await AwaitOrReport(node.SetValueAsync(value), ErrorCode::DataSetError, devLog, std::nullopt)) {
        co_return std::nullopt;
    }
    co_return node.Address();
}

engine::Task<int> DbService::GetDataFromServer(std::string name) {
    // Goes past both the table and the turns, so it also works for names the table lacks and may
    // differ from GetDbEntry. A failed read is passed on to the caller, not turned into 0.
    const platform::DataSnapshot value = co_await UserNode().Child("data").Child(name).GetValueAsync();
    co_return value.Exists() ? DatabaseValue::ToInteger(value.Value()) : 0;
}

engine::Task<bool> DbService::BackupAndDeleteUserData(platform::DatabaseReference node) {
    // A backup of an earlier linking must never stand in for this one.
    _dbBackup.reset();
    std::optional<std::string> backup = co_await GetServerDataJsonAsync(node);
    if (!backup) {
        engine::Log::Error("varmo - the user data could not be backed up, so it is not deleted");
        co_return false;
    }
    // The text "null" is the JSON of a node without data. It is a successful read, so the deletion
    // goes ahead, but no backup is kept and a later SignInNew set-up has nothing to move.
    if (*backup != "null") {
        _dbBackup = std::move(backup);
    }
    co_await DeleteChildData(node);
    co_return true;
}

engine::Task<std::optional<std::string>> DbService::GetServerDataJsonAsync(platform::DatabaseReference node) {
    std::optional<std::string> json;
    std::string failure;
    try {
        json = (co_await node.GetValueAsync()).GetRawJsonValue();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!json) {
        co_await _errorService.SendError(ErrorCode::AuthorizeError, failure, "User GetData failed",
                                         std::nullopt);
    }
    co_return json;
}

engine::Task<bool> DbService::SetServerDataJsonAsync(platform::DatabaseReference node, std::string json) {
    // The JSON is handed over as error data too, so a failed write reports the record that could
    // not be stored.
    co_return co_await AwaitOrReport(node.SetRawJsonValueAsync(json), ErrorCode::BackupFailed,
                                     "User SetData failed", json);
}

engine::Task<> DbService::DeleteChildData(platform::DatabaseReference node) {
    co_await AwaitOrReport(node.RemoveValueAsync(), ErrorCode::AuthorizeError, "User DeleteData failed",
                           std::nullopt);
}

// Starts both loads before waiting, so they overlap, and replaces the stored catalogues once both
// have been parsed.
engine::Task<> DbService::LoadContentCatalogues() {
    platform::ContentHandle stories = _contentBundles.Load(StoriesDataKey);
    platform::ContentHandle translations = _contentBundles.Load(TranslateDataKey);
    const platform::ContentHandle::AssetTask storiesLoad = stories.GetTask();
    const platform::ContentHandle::AssetTask translationsLoad = translations.GetTask();
    co_await engine::WhenAll(storiesLoad, translationsLoad);
    // Both parse before either is kept, so a bad catalogue leaves no half-loaded state.
    StoriesData storiesData = ParseCatalogue<StoriesData>(*storiesLoad.Result());
    std::vector<TranslateLine> translateLines =
        ParseCatalogue<std::vector<TranslateLine>>(*translationsLoad.Result());
    _stories = std::move(storiesData.stories);
    _translateLines = std::move(translateLines);
    // Takes the member, not the local, which was emptied by the move just above.
    TranslationContext::SetGlobalTable(_translateLines);
    // Released after parsing, because ParseCatalogue reads the file data out of the loaded assets.
    stories.Release();
    translations.Release();
}

platform::DatabaseReference DbService::EntryNode(const std::string& key) const {
    const auto entry = _replicationData.find(key);
    if (entry == _replicationData.end()) {
        throw std::out_of_range("varmo - set database entry: " + key + " is not an entry of the user record");
    }
    // Returned by value, so a caller can hold the node across awaits while a sign-in rebuilds the
    // table.
    return entry->second.databaseReference;
}

void DbService::SetInMemory(const std::string& key, const std::string& value) {
    // Looked up again: a sign-in may have rebuilt the table while the write ran.
    const auto entry = _replicationData.find(key);
    if (entry != _replicationData.end()) {
        entry->second.value = value;
    }
    // The event follows the assignment, so a subscriber that calls GetDbEntry with the key sees
    // the new amount.
    if (IsValute(key)) {
        engine::Log::Info("varmo - change valute " + key + " amount: " + value);
        OnValuteChanged.Raise(key);
    }
}

bool DbService::IsValute(std::string_view name) {
    return name == Crystal || name == Lamp || name == FreeLamp;
}

const platform::DatabaseReference& DbService::UserNode() const {
    if (!_userUuidReference) {
        throw std::logic_error("DbService: no user has signed in");
    }
    return *_userUuidReference;
}

// Turns a failed operation into a report and false, where WriteEntryInTurn reports and rethrows.
// Callers that need to stop on failure have to test the result.
engine::Task<bool> DbService::AwaitOrReport(engine::Task<> operation, ErrorCode errorCode, std::string devLog,
                                            std::optional<std::string> erorData) {
    // Optional rather than a plain string, so an exception with an empty message still counts as a
    // failure.
    std::optional<std::string> failure;
    try {
        co_await operation;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!failure) {
        co_return true;
    }
    co_await _errorService.SendError(errorCode, *failure, std::move(devLog), std::move(erorData));
    co_return false;
}

} // namespace varmo
