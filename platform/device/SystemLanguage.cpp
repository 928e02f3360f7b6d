/*
 * Picks the first locale variable that is set and not empty and cuts it down to its language part.
 * The overload without arguments supplies the process environment as the reader.
 */
#include "platform/device/SystemLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

std::string SystemLanguage::Code(const EnvironmentReader& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = environment(name);
        if (!value || value->empty()) {
            continue;
        }
        // The first non-empty variable decides alone: LC_ALL=C gives an empty code even when LANG
        // names a language.
        if (*value == "C" || *value == "POSIX" || value->starts_with("C.")) {
            return "";
        }
        std::string code = value->substr(0, value->find_first_of("_.@"));
        std::ranges::transform(code, code.begin(), [](unsigned char c) { return std::tolower(c); });
        return code;
    }
    return "";
}

std::string SystemLanguage::Code() {
    return Code([](const char* name) -> std::optional<std::string> {
        // getenv returns null for an unset name, and a std::string must not be built from null.
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

} // namespace platform
