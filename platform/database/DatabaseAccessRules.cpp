#include "platform/database/DatabaseAccessRules.h"

#include <algorithm>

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
    if (top == rulesNode || top == priceTableNode) {
        return operation == DatabaseOperation::Read;
    }
    if (!userId || segments.size() < 2) {
        return false;
    }
    const std::string& id = segments[1];
    if (top == usersNode) {
        return id == *userId;
    }
    if (top == referralActionsNode) {
        if (IsOwnReferralId(id, *userId)) {
            return true;
        }
        return operation == DatabaseOperation::Read && IsInviteeOf(id, *userId);
    }
    if (top == referralLinksNode) {
        if (operation == DatabaseOperation::Read) {
            return IsOwnReferralId(id, *userId);
        }
        return segments.size() >= 3 && IsOwnReferralId(segments[2], *userId);
    }
    return false;
}

std::vector<std::string> DatabaseAccessRules::OwnReferralIds(const std::string& userId) const {
    std::vector<std::string> ids{userId};
    const nlohmann::json analyticsId =
        _reader(DatabasePath().Child(usersNode).Child(userId).Child("data/mixpanelId"));
    if (analyticsId.is_string() && DatabasePath::IsValidKey(analyticsId.get_ref<const std::string&>()) &&
        analyticsId.get_ref<const std::string&>() != userId) {
        ids.push_back(analyticsId.get<std::string>());
    }
    return ids;
}

bool DatabaseAccessRules::IsOwnReferralId(const std::string& id, const std::string& userId) const {
    if (id == userId) {
        return true;
    }
    const auto ids = OwnReferralIds(userId);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool DatabaseAccessRules::IsInviteeOf(const std::string& id, const std::string& userId) const {
    const auto ids = OwnReferralIds(userId);
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& ownId) {
        return !_reader(DatabasePath().Child(referralLinksNode).Child(ownId).Child(id)).is_null();
    });
}

} // namespace platform
