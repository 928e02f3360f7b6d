#include "game/backend/services/RegistrationReward.h"

#include "game/backend/DatabaseValue.h"
#include "game/backend/services/DbService.h"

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

} // namespace varmo
