/*
 * Decides from the operation, the path and the signed-in user whether a database call may go
 * ahead. Allows picks a rule by the first key of the path and refuses whatever no rule accepts.
 * One rule depends on stored data, which IsInviteeOf fetches through the reader.
 */
#include "platform/database/DatabaseAccessRules.h"

namespace platform {

namespace {
constexpr std::string_view usersNode = "users";
constexpr std::string_view rulesNode = "ruleCheck";
constexpr std::string_view priceTableNode = "priceTable";
constexpr std::string_view referralActionsNode = "refferalActions";
constexpr std::string_view referralLinksNode = "refferalLinks";
} // namespace

DatabaseAccessRules::DatabaseAccessRules(ValueReader reader) : _reader(std::move(reader)) {}

bool DatabaseAccessRules::Allows(DatabaseOperation operation, const DatabasePath& path,
                                 const std::optional<std::string>& userId) const {
    const auto& segments = path.Segments();
    if (segments.empty()) {
        return false;
    }
    const std::string& top = segments[0];
    // Comes before the sign-in test, because these nodes are readable with no user id.
    if (top == rulesNode || top == priceTableNode) {
        return operation == DatabaseOperation::Read;
    }
    // A path of one key, such as "users", would cover the records of all users, so it is refused
    // even for reading.
    if (!userId || segments.size() < 2) {
        return false;
    }
    const std::string& id = segments[1];
    if (top == usersNode) {
        return id == *userId;
    }
    if (top == referralActionsNode) {
        if (id == *userId) {
            return true;
        }
        // The stored lookup runs only for a read of another user's entry; a write there is refused
        // without it.
        return operation == DatabaseOperation::Read && IsInviteeOf(id, *userId);
    }
    if (top == referralLinksNode) {
        if (operation == DatabaseOperation::Read) {
            return id == *userId;
        }
        // The third key must be the writer's own id: user "bob" may write refferalLinks/amy/bob,
        // but not refferalLinks/amy, which would replace the whole list.
        return segments.size() >= 3 && segments[2] == *userId;
    }
    return false;
}

bool DatabaseAccessRules::IsInviteeOf(const std::string& id, const std::string& userId) const {
    // Only the invitee itself can have written this entry (see the refferalLinks rule).
    return !_reader(DatabasePath().Child(referralLinksNode).Child(userId).Child(id)).is_null();
}

} // namespace platform
