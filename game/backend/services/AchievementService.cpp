/*
 * Keeps the reader's achievements as one table of catalogue rows with their states, and moves them
 * from Locked to Unlocked to Received. SetupAchievementsForUser has to run first: it joins the
 * bundle's rows with the states stored in the database, fills _byId and _uuidReference, and then
 * checks the conditions. UnlockAchievementState writes its new state directly, while a reward goes
 * through DbService so that money and state change together. GiveAchievementReward fronts
 * PayAchievementReward with _rewardsInProgress, which holds the unfinished payments by id.
 */
#include "game/backend/services/AchievementService.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/services/DbService.h"
#include "game/datasets/AchievementData.h"
#include "game/extensions/FormatError.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>

namespace varmo {

namespace {

constexpr std::string_view ReceivedText = "2";

// A stored state is outside data: one that is not a state is logged and counts as Locked.
AchievementState StoredState(const std::string& id, const nlohmann::json& stored) {
    // Starts outside the valid states, so a value that ToInteger rejects keeps -1 and falls into
    // the same range check as a number that is too small or too large.
    int value = -1;
    try {
        value = DatabaseValue::ToInteger(stored);
    } catch (const FormatError&) {
    }
    if (value < static_cast<int>(AchievementState::Locked) ||
        value > static_cast<int>(AchievementState::Received)) {
        engine::Log::Warning("varmo - the stored state " + stored.dump() + " of the achievement " + id +
                             " is not a state; it counts as Locked");
        return AchievementState::Locked;
    }
    return static_cast<AchievementState>(value);
}

// A reward amount of the price table; a missing number counts as 0.
int RewardAmount(const nlohmann::json& reward, std::string_view key) {
    // A reward node that is missing or is not an object pays nothing, but the claim itself still
    // goes through.
    if (!reward.is_object()) {
        return 0;
    }
    const auto amount = reward.find(key);
    return amount == reward.end() || amount->is_null() ? 0 : DatabaseValue::ToInteger(*amount);
}

// Parses the bundle's first file into rows. An empty bundle or a repeated id throws, which makes
// the whole setup fail before _byId is touched.
std::vector<Achievement> ReadCatalogue(const platform::ContentAsset& asset) {
    if (asset.files.empty()) {
        throw ContentFormatError(asset.key + ": the bundle holds no file");
    }
    const platform::ContentFile& file = asset.files.front();
    AchievementData catalogue = ContentDocument::Parse<AchievementData>(
        file.data, asset.key + " (" + file.path.generic_string() + ")");
    std::set<std::string, std::less<>> ids;
    for (const Achievement& achievement : catalogue.achievements) {
        // insert reports false for an id already in the set. Find returns the first match, so a
        // second row with the same id could never be reached.
        if (!ids.insert(achievement.id).second) {
            throw ContentFormatError(asset.key + ": the achievement id " + achievement.id + " appears twice");
        }
    }
    // The result is a member of a local, which a plain return would copy; the move avoids that.
    return std::move(catalogue.achievements);
}

} // namespace

AchievementService::AchievementService(DbService& dbService, IAchievementFacade& facade,
                                       IAnalytics& analytics, platform::ContentBundles& contentBundles,
                                       platform::DatabaseReference priceTableRegion)
    : _dbService(dbService), _facade(facade), _analytics(analytics), _contentBundles(contentBundles),
      _priceTableRegion(std::move(priceTableRegion)) {}

engine::Task<> AchievementService::SetupAchievementsForUser(platform::DatabaseReference node) {
    _uuidReference = node;
    platform::ContentHandle catalogue = _contentBundles.Load(AchievementDataKey);
    // Both operations are started before the wait, so the bundle load and the database read
    // overlap instead of following each other.
    const platform::ContentHandle::AssetTask load = catalogue.GetTask();
    const engine::Task<platform::DataSnapshot> read = node.GetValueAsync();
    co_await engine::WhenAll(load, read);
    std::vector<Achievement> table = ReadCatalogue(*load.Result());
    catalogue.Release();
    const nlohmann::json& stored = read.Result().Value();
    for (Achievement& achievement : table) {
        // Stored data that is not an object, as for a reader with nothing saved, leaves every row
        // Locked; so does an id the object lacks.
        const auto entry = stored.is_object() ? stored.find(achievement.id) : stored.end();
        achievement.state = stored.is_object() && entry != stored.end() ? StoredState(achievement.id, *entry)
                                                                        : AchievementState::Locked;
    }
    // The table goes in before the check below, because CheckAchievementStatements walks _byId and
    // an unlock looks its id up there.
    _byId = std::move(table);
    // A condition that cannot be read keeps its achievement Locked; it must not stop the start-up, which
    // would fail the same way at every retry.
    try {
        const engine::Task<> check = CheckAchievementStatements();
        co_await check;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - an achievement condition could not be checked: ") +
                           error.what());
    }
}

// Starts the condition check of every row and returns one task for them all. It is not a
// coroutine, so the checks have been started by the time it returns.
engine::Task<> AchievementService::CheckAchievementStatements() {
    std::vector<engine::Task<>> checks;
    checks.reserve(_byId.size());
    for (const Achievement& achievement : _byId) {
        // A condition that cannot be read fails this achievement's check only.
        try {
            checks.push_back(achievement.CheckStatements(_facade));
        } catch (const std::exception&) {
            // A throw made before a task exists becomes a failed task, so the loop goes on to the
            // remaining rows and the failure reaches the caller through the combined task.
            checks.push_back(engine::Task<>::FromException(std::current_exception()));
        }
    }
    return engine::WhenAll(std::move(checks));
}

engine::Task<> AchievementService::UnlockAchievementState(std::string id) {
    Achievement* achievement = Find(id);
    // Only a Locked row passes, so repeated unlocks neither write again nor pull a Received
    // achievement back to Unlocked.
    if (!achievement || achievement->state != AchievementState::Locked) {
        co_return;
    }
    // Set before the write, so that an unlock of the same id made meanwhile does nothing.
    achievement->state = AchievementState::Unlocked;
    const engine::Task<> write = _uuidReference->Child(id).SetValueAsync("1");
    co_await write;
    // Reached only when the write succeeded; a failed write leaves through the co_await, and no
    // event is sent.
    _analytics.SendAnalyticEvent(AnalyticEventType::AchievementUnlocked, {id});
    engine::Log::Info("varmo - Achievement Unlocked - " + id);
}

// Lets one payment per id run at a time: a second claim made meanwhile gets the task of the first,
// so both callers see the same result.
engine::Task<> AchievementService::GiveAchievementReward(std::string id) {
    const auto running = _rewardsInProgress.find(id);
    if (running != _rewardsInProgress.end()) {
        return running->second;
    }
    engine::Task<> payment = PayAchievementReward(id);
    // A payment that finished during the call has already run its erase. Storing it now would
    // leave an entry that nothing removes, and each later claim of the id would get that old
    // result.
    if (!payment.IsCompleted()) {
        _rewardsInProgress.emplace(std::move(id), payment);
    }
    return payment;
}

// Pays an Unlocked achievement and marks it Received; in any other state it ends without a write.
// The amounts are read from the price table at claim time, so a failed read or an unreadable
// amount pays nothing.
engine::Task<> AchievementService::PayAchievementReward(std::string id) {
    const Achievement* achievement = Find(id);
    if (!achievement || achievement->state != AchievementState::Unlocked) {
        co_return;
    }
    // The failure is kept rather than thrown on at once, so that the erase after the try block
    // runs on both paths.
    std::exception_ptr failure;
    bool alreadyReceived = false;
    try {
        const engine::Task<platform::DataSnapshot> read =
            _priceTableRegion.Child(AchievementsNode).Child(id).GetValueAsync();
        const platform::DataSnapshot reward = co_await read;
        const int crystals = RewardAmount(reward.Value(), CrystalRewardKey);
        const int lamps = RewardAmount(reward.Value(), LampRewardKey);
        // The amounts and the Received state are one atomic write: a failure or a killed process can neither
        // pay without marking the claim nor mark it without paying.
        MoneyChange claim;
        // Only positive amounts enter the change. With 5 crystals and 0 lamps it holds the crystal
        // entry alone; with 0 and 0 it holds just the marker, and the achievement still becomes
        // Received.
        if (crystals > 0) {
            claim.amounts.emplace(CrystalKey, crystals);
        }
        if (lamps > 0) {
            claim.amounts.emplace(LampKey, lamps);
        }
        claim.marker = MoneyChange::Marker::Node(std::string(AchievementsNode) + "/" + id, std::string(ReceivedText));
        const engine::Task<MoneyOutcome> paid = _dbService.ApplyMoneyChangeAsync(std::move(claim));
        if (co_await paid == MoneyOutcome::AlreadyDone) {
            engine::Log::Warning("varmo - the achievement " + id +
                                 " was received before; it is not paid again");
            // The database already has the marker, so the local state only catches up to Received
            // below, and the events of a fresh claim are left out.
            alreadyReceived = true;
        }
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    // Runs before the task completes, so a claim made after a failure starts a new payment instead
    // of joining the failed one.
    _rewardsInProgress.erase(id);
    if (failure) {
        // The achievement stays Unlocked, so the reader can claim it again.
        std::rethrow_exception(failure);
    }
    // The table may have been rebuilt meanwhile; the state is set on the achievement as it is now.
    if (Achievement* paidFor = Find(id)) {
        paidFor->state = AchievementState::Received;
    }
    if (alreadyReceived) {
        co_return;
    }
    if (id == SetupVarmoId) {
        _analytics.SendAnalyticEvent(AnalyticEventType::WelcomeComplete, {});
    }
    _analytics.SendAnalyticEvent(AnalyticEventType::AchievementObtained, {id});
}

// Gives a pointer into _byId, or null for an unknown id. A new setup replaces the table, so look
// the id up again after a co_await instead of keeping the pointer.
Achievement* AchievementService::Find(const std::string& id) {
    const auto found = std::find_if(_byId.begin(), _byId.end(),
                                    [&id](const Achievement& achievement) { return achievement.id == id; });
    if (found == _byId.end()) {
        engine::Log::Warning("varmo - unknown achievement " + id + " is ignored");
        return nullptr;
    }
    return &*found;
}

} // namespace varmo
