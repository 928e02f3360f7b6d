#include "platform/database/DatabaseAccessRules.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using platform::DatabaseAccessRules;
using platform::DatabaseOperation;
using platform::DatabasePath;

constexpr auto Read = DatabaseOperation::Read;
constexpr auto Write = DatabaseOperation::Write;

struct RuleCase {
    const char* user; // nullptr: nobody signed in
    DatabaseOperation operation;
    const char* path; // "" for the root
    bool allowed;
};

std::ostream& operator<<(std::ostream& stream, const RuleCase& rule) {
    return stream << (rule.user ? rule.user : "(nobody)") << (rule.operation == Read ? " reads " : " writes ")
                  << rule.path;
}

// "inviter" invited "inviteeAnalyticsId"; "victim" invited "friend". "forger" wrote the victim's id as
// its own analytics id, which it may write in its own record but which must grant it nothing.
const std::map<std::string, nlohmann::json> storedValues{
    {"users/forger/data/mixpanelId", "victim"},
    {"refferalLinks/inviter/inviteeAnalyticsId", "device-123"},
    {"refferalLinks/victim/friend", "device-456"},
};

class DatabaseAccessRulesTest : public ::testing::TestWithParam<RuleCase> {
protected:
    DatabaseAccessRules rules{[](const DatabasePath& path) {
        const auto found = storedValues.find(path.Text());
        return found != storedValues.end() ? found->second : nlohmann::json();
    }};
};

TEST_P(DatabaseAccessRulesTest, AllowsExactlyWhatTheHostedRulesAllow) {
    const RuleCase& rule = GetParam();
    const std::optional<std::string> user = rule.user ? std::optional<std::string>(rule.user) : std::nullopt;
    const DatabasePath path = *rule.path != '\0' ? DatabasePath::Parse(rule.path) : DatabasePath();
    EXPECT_EQ(rules.Allows(rule.operation, path, user), rule.allowed) << rule;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DatabaseAccessRulesTest,
    ::testing::Values(
        // Own subtree, and nobody else's.
        RuleCase{"u1", Read, "users/u1", true}, RuleCase{"u1", Write, "users/u1/data/crystal", true},
        RuleCase{"u1", Write, "users/u1", true}, RuleCase{"u1", Read, "users/u2/data", false},
        RuleCase{"u1", Write, "users/u2/data/crystal", false}, RuleCase{"u1", Read, "users", false},
        RuleCase{"u1", Write, "users", false}, RuleCase{"u1", Read, "users/u10", false},
        RuleCase{nullptr, Read, "users/u1", false},
        // Remote rules and tables: readable by anyone, written by nobody.
        RuleCase{"u1", Read, "ruleCheck", true}, RuleCase{"u1", Read, "ruleCheck/isServerStop", true},
        RuleCase{nullptr, Read, "ruleCheck/Android version", true},
        RuleCase{"u1", Read, "priceTable/US", true}, RuleCase{nullptr, Read, "priceTable/US/refferal", true},
        RuleCase{"u1", Write, "ruleCheck", false},
        RuleCase{"u1", Write, "priceTable/US/registrationReward", false},
        // The root and unknown nodes.
        RuleCase{"u1", Read, "", false}, RuleCase{"u1", Write, "", false},
        RuleCase{"u1", Read, "secrets", false},
        // Referral actions: own ids written and read; invitees read; strangers neither.
        RuleCase{"inviteeAnalyticsId", Write, "refferalActions/inviteeAnalyticsId", true},
        RuleCase{"inviteeAnalyticsId", Read, "refferalActions/inviteeAnalyticsId", true},
        RuleCase{"u1", Write, "refferalActions/inviteeAnalyticsId", false},
        RuleCase{"inviter", Read, "refferalActions/inviteeAnalyticsId", true},
        RuleCase{"inviter", Write, "refferalActions/inviteeAnalyticsId", false},
        RuleCase{"u1", Read, "refferalActions/inviteeAnalyticsId", false},
        RuleCase{"u1", Read, "refferalActions", false}, RuleCase{nullptr, Read, "refferalActions/u1", false},
        // Referral links: own entry under any inviter written; own invitee list read.
        RuleCase{"u1", Write, "refferalLinks/inviter/u1", true},
        RuleCase{"u1", Write, "refferalLinks/inviter/u2", false},
        RuleCase{"u1", Write, "refferalLinks/inviter", false},
        RuleCase{"u1", Write, "refferalLinks/u1", false},
        RuleCase{"inviter", Read, "refferalLinks/inviter", true},
        RuleCase{"u1", Read, "refferalLinks/inviter", false}, RuleCase{"u1", Read, "refferalLinks", false},
        // A forged analytics id grants nothing of the reader it names; the reader itself keeps its rights.
        RuleCase{"forger", Write, "refferalActions/victim", false},
        RuleCase{"forger", Read, "refferalActions/victim", false},
        RuleCase{"forger", Write, "refferalLinks/inviter/victim", false},
        RuleCase{"forger", Read, "refferalLinks/victim", false},
        RuleCase{"forger", Read, "refferalActions/friend", false},
        RuleCase{"forger", Write, "users/victim/data/mixpanelId", false},
        RuleCase{"forger", Write, "users/forger/data/mixpanelId", true},
        RuleCase{"victim", Read, "refferalLinks/victim", true},
        RuleCase{"victim", Read, "refferalActions/friend", true}));

} // namespace
