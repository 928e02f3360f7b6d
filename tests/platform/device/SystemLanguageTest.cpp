/*
 * Checks how a two-letter language code is taken from the locale variables, using a table of small
 * environments.
 */
#include "platform/device/SystemLanguage.h"

#include <gtest/gtest.h>
#include <map>

namespace platform {
namespace {

TEST(SystemLanguageTest, ReadsTheLanguageOfTheMostSpecificLocaleVariable) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string code;
    };
    // LC_ALL beats LC_MESSAGES, which beats LANG. An empty LC_ALL counts as unset and the search
    // goes on, but "POSIX" is an answer: it ends the search with no language, even though LANG
    // says "ru_RU".
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "es_ES"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "es_MX.UTF-8"}}, "es"},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "ru"},
        {{{"LC_ALL", ""}, {"LANG", "ru_RU.UTF-8"}}, "ru"},
        {{{"LANG", "DE"}}, "de"},
        {{{"LANG", "sr@latin"}}, "sr"},
        {{{"LANG", "C"}}, ""},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LC_ALL", "POSIX"}, {"LANG", "ru_RU.UTF-8"}}, ""},
        {{}, ""},
    };
    for (const Case& expected : cases) {
        // Lookups go to the case's own map, so the variables of the machine running the test have
        // no influence.
        auto environment = [&](const char* name) -> std::optional<std::string> {
            auto found = expected.environment.find(name);
            return found == expected.environment.end() ? std::nullopt : std::optional(found->second);
        };
        EXPECT_EQ(SystemLanguage::Code(environment), expected.code)
            << (expected.environment.empty() ? "" : expected.environment.begin()->second);
    }
}

} // namespace
} // namespace platform
