#pragma once

#include "engine/async/Task.h"
#include "game/backend/services/MoneyChange.h"
#include "platform/database/DatabaseReference.h"

#include <string_view>

namespace varmo {

class DbService;

// The crystals a provider account earns when it is first signed in to, paid once: the credit and the
// account's "registrationReward" marker are one money change, so neither a process killed mid-way nor a
// later sign-in that reaches the grant again pays it twice. The record moved to a new account says the reward
// is owed, so that a link cut short before the grant is paid when the account's record is next set up.
class RegistrationReward {
public:
    // The reward's amount in the price table, below the database root.
    static constexpr std::string_view PricePath = "priceTable/US/registrationReward";
    // The marker below users/{uid}, and the value that records the reward as paid.
    static constexpr std::string_view MarkerPath = "registrationReward";
    static constexpr std::string_view Paid = "1";
    static constexpr std::string_view Owed = "0";

    RegistrationReward(DbService& dbService, platform::DatabaseReference root);

    // Reads the amount and pays it to the signed-in user unless it was paid before. Fails, paying nothing,
    // when the amount cannot be read or is not a 32-bit number, and when the change itself fails.
    engine::Task<MoneyOutcome> GrantAsync() const;
    // Grants the reward when the user's record says it is owed; a failure is logged and the reward stays
    // owed for the next time.
    engine::Task<> PayIfOwedAsync(platform::DatabaseReference user) const;

private:
    DbService& _dbService;
    platform::DatabaseReference _root;
};

} // namespace varmo
