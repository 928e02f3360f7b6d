#pragma once

#include <string_view>

namespace varmo {

// The ways of signing in, in the order of the sign-in service's method list: the platform's own account, the
// device account, a social-network account and a games-platform account.
enum class AuthProvider { Apple = 0, DeviceId = 1, Facebook = 2, Google = 3 };

// "Apple", "DeviceId", "Facebook" or "Google": the name that log lines and the login analytics carry.
constexpr std::string_view AuthProviderName(AuthProvider provider) {
    switch (provider) {
    case AuthProvider::Apple:
        return "Apple";
    case AuthProvider::DeviceId:
        return "DeviceId";
    case AuthProvider::Facebook:
        return "Facebook";
    case AuthProvider::Google:
        return "Google";
    }
    return "DeviceId";
}

} // namespace varmo
