/*
 * Pays the registration reward through the money change of DbService. GrantAsync reads the amount
 * below the database root and passes it on together with the marker, while PayIfOwedAsync first
 * looks at the user's marker and grants only when it reads as owed.
 */
#include "game/backend/services/RegistrationReward.h"

#include "engine/core/Log.h"
#include "game/backend/DatabaseValue.h"
#include "game/backend/services/DbService.h"

#include <exception>
#include <string>
#include <utility>

namespace varmo {

RegistrationReward::RegistrationReward(DbService& dbService, platform::DatabaseReference root)
    : _dbService(dbService), _root(std::move(root)) {}

engine::Task<MoneyOutcome> RegistrationReward::GrantAsync() const {
    const engine::Task<platform::DataSnapshot> read = _root.Child(PricePath).GetValueAsync();
    const platform::DataSnapshot reward = co_await read;
    MoneyChange grant;
    grant.amounts.emplace("crystal", DatabaseValue::ToInteger(reward.Value()));
    grant.marker = MoneyChange::Marker::Node(std::string(MarkerPath), std::string(Paid));
    const engine::Task<MoneyOutcome> paid = _dbService.ApplyMoneyChangeAsync(std::move(grant));
    co_return co_await paid;
}

engine::Task<> RegistrationReward::PayIfOwedAsync(platform::DatabaseReference user) const {
    std::string failure;
    try {
        const engine::Task<platform::DataSnapshot> read = user.Child(MarkerPath).GetValueAsync();
        const platform::DataSnapshot marker = co_await read;
        // A missing marker does not count as owed: only the text "0" goes on to the grant, and the
        // price is not read otherwise.
        if (!marker.Exists() || DatabaseValue::ToText(marker.Value()) != Owed) {
            co_return;
        }
        const engine::Task<MoneyOutcome> paid = GrantAsync();
        // AlreadyDone is not logged: the marker was set between the read above and the grant.
        if (co_await paid == MoneyOutcome::Applied) {
            engine::Log::Info("varmo - the registration reward owed to the account is paid");
        }
    } catch (const std::exception& error) {
        // Covers the marker read as well as the grant, so neither failure reaches the awaiting
        // caller.
        failure = error.what();
    }
    if (!failure.empty()) {
        engine::Log::Error("varmo - the registration reward owed to the account could not be paid: " +
                           failure);
    }
}

} // namespace varmo
