#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class PlatformKind { Android, IPhone, Linux };

// "Android", "IPhone", "Linux": the platform's name as analytics report it.
std::string_view PlatformKindName(PlatformKind kind);

// What the program knows about its own build: identifier, version, platform and whether it is a development
// build. A value, so that tests of version rules can make one for any platform.
struct AppInfo {
    std::string identifier;
    // Dotted decimal parts ("1.0.0"), from the build's project version.
    std::string version;
    PlatformKind platform = PlatformKind::Linux;
    bool developmentBuild = false;

    static AppInfo Current();
};

} // namespace platform
