#pragma once

#include "platform/database/DatabasePath.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class DatabaseOperation { Read, Write };

// The access rules that the hosted realtime database enforces, applied to every call of the embedded one:
// - users/{uid}: the signed-in user reads and writes its own subtree only;
// - ruleCheck and priceTable: anyone reads them (start-up reads the rules before anybody is signed in),
//   nobody writes them;
// - refferalActions/{id}: written only for the user's own referral ids; read for its own ids and for the
//   invitees listed under refferalLinks/{own id};
// - refferalLinks/{inviter}/{id}: written only where id is one of the user's own referral ids; the user
//   reads refferalLinks/{own id} (its invitees);
// - everything else, the root included, is refused.
// A user's own referral ids are its user id and the analytics id kept in users/{uid}/data/mixpanelId,
// which a linked account carries over from the device account it replaced.
class DatabaseAccessRules {
public:
    // Reads the value stored at a path (null when absent); the rules look up referral ids with it.
    using ValueReader = std::function<nlohmann::json(const DatabasePath&)>;

    explicit DatabaseAccessRules(ValueReader reader);

    bool Allows(DatabaseOperation operation, const DatabasePath& path,
                const std::optional<std::string>& userId) const;

private:
    std::vector<std::string> OwnReferralIds(const std::string& userId) const;
    bool IsOwnReferralId(const std::string& id, const std::string& userId) const;
    bool IsInviteeOf(const std::string& id, const std::string& userId) const;

    ValueReader _reader;
};

} // namespace platform
