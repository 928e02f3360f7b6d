#pragma once

#include "engine/async/Task.h"
#include "game/model/Achievement.h"

#include <optional>
#include <string>
#include <vector>

namespace varmo {

// What an achievement's conditions read, and the unlock a met condition leads to, as the facade offers them:
// the sign-in kind, the invitee count, the user record's lists and the achievement table. The application
// singleton plays this role, so the conditions reach services that are created after the achievement service.
class IAchievementFacade {
public:
    virtual ~IAchievementFacade() = default;

    // True while a provider account is signed in, false for the device account.
    virtual bool IsAuthorized() const = 0;
    // The reader's invitees as the referral program last loaded them; none while it has loaded none.
    virtual std::optional<int> GetRefferals() const = 0;
    // The user-record entry as a barred int list; empty for a missing or empty entry. Throws FormatError for
    // a text that is not one.
    virtual void GetDatabaseEntry(const std::string& key, std::vector<int>& value) const = 0;
    // The reader's achievements in catalogue order.
    virtual const std::vector<Achievement>& GetAchievements() const = 0;
    // Moves a Locked achievement to Unlocked.
    virtual engine::Task<> UnlockAchievementState(std::string id) = 0;
};

} // namespace varmo
