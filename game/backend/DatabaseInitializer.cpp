/*
 * Fills the in-memory copy of a user's record, in which each entry pairs a text value with its
 * database node. Defaults go in first and define which keys exist; server values then replace them
 * where they can be used. Values that cannot be used are noted in _skippedValues, and those to be
 * mended in the database also in _repairs; both are dealt with once all loads are done. Progress
 * copies take another path: they go to the local settings store and are then removed from the
 * database.
 */
#include "game/backend/DatabaseInitializer.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/services/ErrorService.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/FormatError.h"
#include "game/extensions/WholeNumber.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <stdexcept>

namespace varmo {

namespace {

constexpr std::string_view AnswersKey = "answers";
constexpr std::string_view ProgressKey = "progress";
// Marks a record as present: registration writes it, and a sign-in that does not find it treats
// the record as lost.
constexpr std::string_view ExistKey = "exist";
// The counters of users/{uid}/data: whole numbers that never go below 0, which the currency operations
// read back from the database.
constexpr std::array<std::string_view, 6> BalanceKeys = {"crystal",      "lamp",        "freeLamp",
                                                         "spentCrystal", "cashbackGet", "slaveCrystal"};

bool IsBalanceKey(std::string_view key) {
    return std::find(BalanceKeys.begin(), BalanceKeys.end(), key) != BalanceKeys.end();
}

bool IsBookProgressKey(std::string_view key) {
    return std::find(DatabaseInitializer::BookProgressKeys.begin(),
                     DatabaseInitializer::BookProgressKeys.end(),
                     key) != DatabaseInitializer::BookProgressKeys.end();
}

bool IsGlobalProgressKey(std::string_view key) {
    return key == DatabaseInitializer::GlobalProgressKey;
}

} // namespace

DatabaseInitializer::DatabaseInitializer(std::vector<std::string> bookIds, DefaultUserData defaultUserData,
                                         std::vector<DefaultBookData> bookDatas, ErrorService& errorService)
    : _bookIds(std::move(bookIds)), _defaultUserData(std::move(defaultUserData)),
      _errorService(errorService) {
    // Ids and data sets are paired by position, so a difference in length would leave a book
    // without defaults.
    if (_bookIds.size() != bookDatas.size()) {
        throw std::invalid_argument("DatabaseInitializer: " + std::to_string(_bookIds.size()) +
                                    " book ids but " + std::to_string(bookDatas.size()) +
                                    " default book data sets");
    }
    for (std::size_t book = 0; book < _bookIds.size(); ++book) {
        // Emplace leaves an existing entry alone and reports it, which is how a repeated id is
        // noticed.
        if (!_defaultBookDataDictionary.emplace(_bookIds[book], std::move(bookDatas[book])).second) {
            throw std::invalid_argument("DatabaseInitializer: the book id " + _bookIds[book] +
                                        " is given twice");
        }
    }
}

engine::Task<>
DatabaseInitializer::SetupDatabaseForAuthorizedUser(LoginTypeEnum loginType,
                                                    platform::DatabaseReference userUuidReference) {
    // The reference is set before anything else because the steps below build their nodes from it.
    _userUuidReference = std::move(userUuidReference);
    // Notes from an earlier sign-in must not be reported, or written as repairs, for this account.
    _skippedValues.clear();
    _repairs.clear();
    switch (loginType) {
    case LoginTypeEnum::Register:
        FillReplicationWithDefaultData();
        co_await _userUuidReference->Child("data").Child("exist").SetValueAsync("1");
        break;
    case LoginTypeEnum::SignInNew:
        // Keeps the values already in memory and only points them at the new account's nodes, so
        // the entries must have been filled before.
        ResetReplicationDataReferences();
        break;
    case LoginTypeEnum::SignInExisting:
        // The defaults must be in place before loading, since a server value without an entry is
        // skipped. Repairs are written only after all loads have finished adding to the list.
        FillReplicationWithDefaultData();
        co_await LoadStoryProgress();
        co_await LoadCheckedServerData();
        co_await RepairRecord();
        co_await ReportSkippedValues();
        break;
    }
}

// The one walk over the record's layout, shared by filling and re-pointing so that both produce
// the same keys. Keys of data and timers are used as they are, while book keys are prefixed by the
// book id: for a book "b1", the answers of chapter 2 have the key "b1answers2" and the node
// b1/answers/2.
void DatabaseInitializer::ForEachDefaultEntry(const EntryVisitor& visit) const {
    const platform::DatabaseReference data = _userUuidReference->Child("data");
    for (const DefaultDataItem& item : _defaultUserData.data) {
        visit(item.key, item.value, data.Child(item.key));
    }
    const platform::DatabaseReference timers = _userUuidReference->Child("timers");
    for (const DefaultDataItem& item : _defaultUserData.timers) {
        visit(item.key, item.value, timers.Child(item.key));
    }
    for (const std::string& bookId : _bookIds) {
        // The lookup needs no check, because the constructor added an entry for each id in
        // _bookIds.
        const DefaultBookData& defaults = _defaultBookDataDictionary.find(bookId)->second;
        const platform::DatabaseReference book = _userUuidReference->Child(bookId);
        for (const DefaultDataItem& item : defaults.data) {
            visit(bookId + item.key, item.value, book.Child(item.key));
        }
        const platform::DatabaseReference answers = book.Child(AnswersKey);
        for (const DefaultDataAnswerItem& item : defaults.answers) {
            const std::string chapter = std::to_string(item.key);
            visit(bookId + std::string(AnswersKey) + chapter, item.value, answers.Child(chapter));
        }
    }
}

void DatabaseInitializer::FillReplicationWithDefaultData() {
    _replicationData.clear();
    ForEachDefaultEntry(
        [this](std::string key, const std::string& defaultValue, platform::DatabaseReference reference) {
            // All sections share one flat map, so a data key and a timer key of the same name
            // would collide; that stops the setup instead of dropping a default.
            const auto [entry, added] =
                _replicationData.emplace(key, DatabaseReplication{defaultValue, std::move(reference)});
            if (!added) {
                throw std::logic_error("DatabaseInitializer: the user record key " + entry->first +
                                       " has two defaults");
            }
        });
}

void DatabaseInitializer::ResetReplicationDataReferences() {
    ForEachDefaultEntry([this](std::string key, const std::string&, platform::DatabaseReference reference) {
        auto entry = _replicationData.find(key);
        if (entry == _replicationData.end()) {
            throw std::logic_error("DatabaseInitializer: the user record has no entry " + key + " to move");
        }
        entry->second.databaseReference = std::move(reference);
    });
}

// Brings back the progress copied to the database, the global part first and then the books' parts
// together. A copy is removed only after StoreProgress has returned: if a malformed value makes it
// throw, the removal is not reached and that copy stays on the server.
engine::Task<> DatabaseInitializer::LoadStoryProgress() {
    const platform::DatabaseReference progressNode = _userUuidReference->Child(ProgressKey);
    const platform::DataSnapshot progress = co_await progressNode.GetValueAsync();
    StoreProgress(progress, "", IsGlobalProgressKey);
    std::vector<engine::Task<>> work;
    work.push_back(progressNode.RemoveValueAsync());
    for (const std::string& bookId : _bookIds) {
        work.push_back(ProcessStoryProgressAsync(bookId));
    }
    co_await engine::WhenAll(std::move(work));
}

engine::Task<> DatabaseInitializer::ProcessStoryProgressAsync(std::string bookId) {
    const platform::DatabaseReference progressNode = _userUuidReference->Child(bookId).Child(ProgressKey);
    const platform::DataSnapshot progress = co_await progressNode.GetValueAsync();
    StoreProgress(progress, bookId, IsBookProgressKey);
    co_await progressNode.RemoveValueAsync();
}

// Writes the allowed values to the local settings as whole numbers. The setting's name is the key
// followed by the book id, the reverse of the order in the replication map; global progress has an
// empty suffix.
void DatabaseInitializer::StoreProgress(const platform::DataSnapshot& progress, const std::string& suffix,
                                        const std::function<bool(std::string_view)>& isAllowed) {
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    for (const platform::DataSnapshot& value : progress.Children()) {
        // The database names the setting; only the keys that sign-out copies may come back.
        if (!isAllowed(value.Key())) {
            engine::Log::Warning("varmo - progress copy: ignored the key " + value.Key() + suffix);
            continue;
        }
        try {
            // The error is thrown again with the setting's name added. Values stored earlier in
            // the loop stay stored.
            store.SetInt(value.Key() + suffix, DatabaseValue::ToInteger(value.Value()));
        } catch (const FormatError& error) {
            throw FormatError("progress value " + value.Key() + suffix + ": " + error.what());
        }
    }
}

engine::Task<> DatabaseInitializer::LoadCheckedServerData() {
    std::vector<engine::Task<>> loads;
    loads.push_back(LoadAndApplySnapshot("data"));
    loads.push_back(LoadAndApplySnapshot("timers"));
    for (const std::string& bookId : _bookIds) {
        loads.push_back(ProcessBookFields(bookId));
    }
    co_await engine::WhenAll(std::move(loads));
}

// The path is taken by value because the coroutine still needs it after its first wait, when the
// temporary string made by the caller is gone.
engine::Task<> DatabaseInitializer::LoadAndApplySnapshot(std::string path) {
    const platform::DataSnapshot snapshot = co_await _userUuidReference->Child(path).GetValueAsync();
    const bool data = path == "data";
    const bool timers = path == "timers";
    if (data && !snapshot.Value().contains(ExistKey)) {
        // The account is known but its record is gone (a database lost or emptied): the reader is told,
        // and the record starts again from the defaults under the same account.
        SkipValue(std::string(ExistKey),
                  "the record of this account was not found, it starts from the defaults");
        // Queued as a repair, so that the next sign-in finds the record present.
        _repairs.emplace_back(_userUuidReference->Child(path).Child(ExistKey), "1");
    }
    for (const platform::DataSnapshot& field : snapshot.Children()) {
        DatabaseReplication* entry = FindEntryForValue(field.Key());
        // FindEntryForValue has already noted the unknown key, so there is nothing more to do
        // here.
        if (entry == nullptr) {
            continue;
        }
        std::string value = DatabaseValue::ToText(field.Value());
        // Only balances and timers must be numbers; other fields of data are taken over as text.
        if ((data && IsBalanceKey(field.Key())) || timers) {
            value = CheckedNumber(field.Key(), std::move(value), *entry, timers);
        }
        entry->value = std::move(value);
    }
}

// Returns the value unchanged when it is usable, otherwise a replacement that is also noted and
// queued for the database. For a balance, "12" stays, "-3" becomes "0" and "abc" becomes the
// default. A timer may be negative and may need all 64 bits.
std::string DatabaseInitializer::CheckedNumber(const std::string& key, std::string value,
                                               const DatabaseReplication& entry, bool timer) {
    // A balance is a 32-bit count of at least 0, a timer an expiry time in Unix seconds.
    std::optional<std::int64_t> number = ParseWholeNumber<std::int64_t>(value);
    // A balance too large for an int, such as "3000000000", counts as not a number and gets the
    // default, not 0.
    if (!timer && !ParseWholeNumber<int>(value)) {
        number.reset();
    }
    if (number && (timer || *number >= 0)) {
        return value;
    }
    // The entry still holds its default here, because the caller assigns the result only
    // afterwards.
    std::string repaired = number ? std::string("0") : entry.value;
    // The quoted value is cut to 40 characters to keep the report short.
    SkipValue(key, fmt::format("the {0} \"{1}\" is {2}, it is stored as {3}", timer ? "timer" : "balance",
                               value.substr(0, 40), number ? "below 0" : "not a whole number", repaired));
    _repairs.emplace_back(entry.databaseReference, repaired);
    return repaired;
}

engine::Task<> DatabaseInitializer::RepairRecord() {
    // The database is mended too: the counter and timer operations read it, and would fail at every use.
    for (const auto& [node, value] : _repairs) {
        co_await node.SetValueAsync(value);
    }
}

// Answers lie one level deeper than the book's other fields, so their chapters are visited
// separately with a longer prefix. Chapter "2" of "b1" thus gets the key "b1answers2", the same
// one ForEachDefaultEntry makes.
engine::Task<> DatabaseInitializer::ProcessBookFields(std::string bookId) {
    const platform::DataSnapshot snapshot = co_await _userUuidReference->Child(bookId).GetValueAsync();
    const std::string answersPrefix = bookId + std::string(AnswersKey);
    for (const platform::DataSnapshot& field : snapshot.Children()) {
        if (field.Key() == AnswersKey) {
            for (const platform::DataSnapshot& chapter : field.Children()) {
                ProcessField(answersPrefix, chapter);
            }
        } else {
            ProcessField(bookId, field);
        }
    }
}

void DatabaseInitializer::ProcessField(const std::string& prefix, const platform::DataSnapshot& field) {
    const std::string key = prefix + field.Key();
    DatabaseReplication* entry = FindEntryForValue(key);
    if (entry == nullptr) {
        return;
    }
    try {
        // The default is passed along with the server's text to be combined with it. If that
        // throws, the assignment does not happen and the entry keeps its value; unlike a bad
        // balance, this is only reported and no repair is queued.
        entry->value =
            DataConvertExtentions::FillBarredString(DatabaseValue::ToText(field.Value()), entry->value);
    } catch (const FormatError& error) {
        SkipValue(key,
                  std::string("not a list like its default, the default is kept (") + error.what() + ")");
    }
}

// Returns null for an unknown key after noting it, so callers only have to move on to the next
// field.
DatabaseReplication* DatabaseInitializer::FindEntryForValue(const std::string& key) {
    auto entry = _replicationData.find(key);
    if (entry == _replicationData.end()) {
        SkipValue(key, "no default entry, the value is skipped");
        return nullptr;
    }
    return &entry->second;
}

void DatabaseInitializer::SkipValue(std::string key, std::string reason) {
    _skippedValues.emplace_back(std::move(key), std::move(reason));
}

// Joins all notes into one report instead of sending one for each value: the keys go into the
// message, the keys with their reasons into the details. Nothing is sent when no value was
// skipped.
engine::Task<> DatabaseInitializer::ReportSkippedValues() {
    if (_skippedValues.empty()) {
        co_return;
    }
    std::string keys;
    std::string details;
    for (const auto& [key, reason] : _skippedValues) {
        // The separator goes before each key but the first, giving "a, b".
        keys += (keys.empty() ? "" : ", ") + key;
        details += (details.empty() ? "" : "; ") + key + ": " + reason;
    }
    co_await _errorService.SendError(ErrorCode::DataSetError, details, "Failed to Load Data: " + keys,
                                     std::nullopt);
}

} // namespace varmo
