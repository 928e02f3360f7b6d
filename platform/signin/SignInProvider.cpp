/*
 * Gives each sign-in provider the words that messages show for it.
 */
#include "platform/signin/SignInProvider.h"

namespace platform {

std::string_view SignInProviderName(SignInProvider provider) {
    switch (provider) {
    case SignInProvider::SocialNetwork:
        return "social network";
    case SignInProvider::GamesPlatform:
        return "games platform";
    case SignInProvider::PlatformAccount:
        return "platform account";
    }
    // Reached only by a value outside the enumerators.
    return "provider";
}

} // namespace platform
