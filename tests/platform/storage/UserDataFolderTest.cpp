/*
 * Checks where UserDataFolder places the application's data and how it creates that folder. Locate
 * takes an optional override and a function that reads environment variables, so the table of
 * cases supplies its own variables and leaves the real environment untouched. The last test
 * constructs a UserDataFolder inside a temporary root and examines the result on disk.
 */
#include "platform/storage/UserDataFolder.h"

#include "support/CaseNames.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>

namespace {

using platform::UserDataFolder;
using testsupport::TemporaryFolder;

struct LocationCase {
    const char* name;
    std::optional<std::filesystem::path> overrideFolder;
    // A variable missing from the map counts as unset, which is a different case from one present
    // with an empty value.
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};
using testsupport::PrintTo;

class UserDataFolderLocationTest : public ::testing::TestWithParam<LocationCase> {};

TEST_P(UserDataFolderLocationTest, FollowsTheXdgRulesUnlessOverridden) {
    const LocationCase& location = GetParam();
    const auto read = [&](const char* name) -> std::optional<std::string> {
        const auto found = location.environment.find(name);
        // Returns nullopt for an unset variable and an engaged optional holding \"\" for an empty
        // one, so both forms reach Locate distinctly.
        return found != location.environment.end() ? std::optional(found->second) : std::nullopt;
    };
    EXPECT_EQ(UserDataFolder::Locate(location.overrideFolder, read), location.expected);
}

// The rows fix the precedence: the override, then an absolute XDG_DATA_HOME, then HOME with
// .local/share. The varmo folder is appended to the environment's locations but not to an
// override, so /data becomes /data/varmo while /srv/varmo-test stays as given. A relative override
// is resolved against the working directory and normalized: from /work, run/../data gives
// /work/data.
INSTANTIATE_TEST_SUITE_P(
    Rules, UserDataFolderLocationTest,
    ::testing::Values(
        LocationCase{
            "XdgDataHome", std::nullopt, {{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ann"}}, "/data/varmo"},
        LocationCase{
            "HomeWhenXdgUnset", std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/varmo"},
        LocationCase{"HomeWhenXdgEmpty",
                     std::nullopt,
                     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}},
                     "/home/ann/.local/share/varmo"},
        LocationCase{"RelativeXdgIsIgnored",
                     std::nullopt,
                     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/ann"}},
                     "/home/ann/.local/share/varmo"},
        LocationCase{"OverrideWins",
                     std::filesystem::path("/srv/varmo-test"),
                     {{"XDG_DATA_HOME", "/data"}},
                     "/srv/varmo-test"},
        LocationCase{"RelativeOverrideIsMadeAbsolute",
                     std::filesystem::path("run/../data"),
                     {},
                     (std::filesystem::current_path() / "data").lexically_normal()}),
    [](const ::testing::TestParamInfo<LocationCase>& info) { return info.param.name; });

TEST(UserDataFolderTest, WithoutXdgOrHomeItUsesTheAccountsHomeFolder) {
    // The home folder differs between machines, so only the parts that hold everywhere are
    // checked.
    const auto location = UserDataFolder::Locate(std::nullopt, [](const char*) { return std::nullopt; });
    EXPECT_TRUE(location.is_absolute());
    EXPECT_EQ(location.filename(), "varmo");
}

TEST(UserDataFolderTest, CreatesTheFolderPrivateToTheUser) {
    TemporaryFolder root;
    // Neither share nor varmo exists yet, so the constructor has to create the missing parent too.
    const UserDataFolder folder(root / "share/varmo");
    struct stat status {};
    ASSERT_EQ(stat(folder.Path().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(folder.DatabaseFile().parent_path(), folder.Path());
    EXPECT_NE(folder.SettingsFile(), folder.AccountsFile());
}

} // namespace
