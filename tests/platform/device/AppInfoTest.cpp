/*
 * Checks the application's identifier, its purely numeric dotted version, the Linux platform and
 * its name, and the development flag, which must agree with the macro this test was compiled with.
 */
#include "platform/device/AppInfo.h"

#include <gtest/gtest.h>
#include <regex>

namespace platform {
namespace {

TEST(AppInfoTest, DescribesThisBuild) {
    AppInfo app = AppInfo::Current();

    EXPECT_EQ(app.identifier, "com.tavimo.varmoapp");
    EXPECT_TRUE(std::regex_match(app.version, std::regex(R"(\d+(\.\d+)*)"))) << app.version;
    EXPECT_EQ(app.platform, PlatformKind::Linux);
    EXPECT_EQ(PlatformKindName(app.platform), "Linux");
#ifdef VARMO_DEVELOPMENT_BUILD
    EXPECT_TRUE(app.developmentBuild);
#else
    EXPECT_FALSE(app.developmentBuild);
#endif
}

} // namespace
} // namespace platform
