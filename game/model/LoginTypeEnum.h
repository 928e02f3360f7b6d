#pragma once

namespace varmo {

// How the user signed in, which decides how the user record is built: a new device account, a provider
// account without a record (the device account's data moves to it), or an account whose record exists.
enum class LoginTypeEnum { Register = 0, SignInNew = 1, SignInExisting = 2 };

} // namespace varmo
