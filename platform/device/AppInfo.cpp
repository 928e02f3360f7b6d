/*
 * Describes the running build from macros set at compile time, with Linux as its platform, and
 * turns platform values into names.
 */
#include "platform/device/AppInfo.h"

namespace platform {

std::string_view PlatformKindName(PlatformKind kind) {
    switch (kind) {
    case PlatformKind::Android:
        return "Android";
    case PlatformKind::IPhone:
        return "IPhone";
    case PlatformKind::Linux:
        return "Linux";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "Linux";
}

AppInfo AppInfo::Current() {
#ifdef VARMO_DEVELOPMENT_BUILD
    constexpr bool developmentBuild = true;
#else
    constexpr bool developmentBuild = false;
#endif
    return {VARMO_APP_IDENTIFIER, VARMO_APP_VERSION, PlatformKind::Linux, developmentBuild};
}

} // namespace platform
