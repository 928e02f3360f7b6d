/*
 * Derives the signed-in id from CurrentUser(), so the two cannot disagree.
 */
#include "platform/accounts/AccountService.h"

namespace platform {

std::optional<std::string> AccountService::SignedInUserId() const {
    if (auto user = CurrentUser()) {
        return user->id;
    }
    return std::nullopt;
}

} // namespace platform
