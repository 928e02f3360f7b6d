#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

// The language the user's session asks for, from the locale variables in POSIX order of precedence:
// LC_ALL, then LC_MESSAGES, then LANG.
class SystemLanguage {
public:
    // Reads one environment variable; absent when unset.
    using EnvironmentReader = std::function<std::optional<std::string>(const char* name)>;

    // The ISO 639 language code in lower case ("ru" for "ru_RU.UTF-8"); empty for the "C" and "POSIX"
    // locales or when nothing is set.
    static std::string Code(const EnvironmentReader& environment);
    static std::string Code();
};

} // namespace platform
