#pragma once

#include <string_view>

namespace platform {

// The outside accounts a reader can sign in with besides the device account.
enum class SignInProvider { SocialNetwork, GamesPlatform, PlatformAccount };

// "social network", "games platform", "platform account": for messages.
std::string_view SignInProviderName(SignInProvider provider);

} // namespace platform
