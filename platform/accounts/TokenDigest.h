#pragma once

#include <string>
#include <string_view>

namespace platform {

// The SHA-256 of a bearer token (a session token, a provider identity token) as hexadecimal. The accounts
// store keeps only digests, so reading its file gives no token that could sign anybody in.
class TokenDigest {
public:
    static std::string Of(std::string_view token);
};

} // namespace platform
