#pragma once

#include "platform/database/DatabasePath.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

enum class DatabaseOperation { Read, Write };

// The access rules that the hosted realtime database enforces, applied to every call of the embedded one:
// - users/{uid}: the signed-in user reads and writes its own subtree only;
// - ruleCheck and priceTable: anyone reads them (start-up reads the rules before anybody is signed in),
//   nobody writes them;
// - refferalActions/{id}: written only by the user whose id it is; read by that user and by the inviter
//   under whose refferalLinks the id is listed;
// - refferalLinks/{inviter}/{id}: written only by the user whose id it is; the user reads
//   refferalLinks/{own id} (its invitees);
// - everything else, the root included, is refused.
// A rule trusts only the authenticated user id and values that only their owner could have written: a
// value the reader writes into its own record (such as its analytics id) never grants access elsewhere.
class DatabaseAccessRules {
public:
    // Reads the value stored at a path (null when absent); the rules look up invitees with it.
    using ValueReader = std::function<nlohmann::json(const DatabasePath&)>;

    explicit DatabaseAccessRules(ValueReader reader);

    bool Allows(DatabaseOperation operation, const DatabasePath& path,
                const std::optional<std::string>& userId) const;

private:
    bool IsInviteeOf(const std::string& id, const std::string& userId) const;

    ValueReader _reader;
};

} // namespace platform
