#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kinds of local push; a push id is the kind's name followed by its number.
enum class NotificationPushItemType { achievement = 2, freeLamp = 4, dailyReward = 5, returnUser = 6 };

// The names content may use for NotificationPushItemType values.
constexpr std::array<EnumName<NotificationPushItemType>, 4> EnumNames(NotificationPushItemType) {
    return {{
        {NotificationPushItemType::achievement, "achievement"},
        {NotificationPushItemType::freeLamp, "freeLamp"},
        {NotificationPushItemType::dailyReward, "dailyReward"},
        {NotificationPushItemType::returnUser, "returnUser"},
    }};
}

} // namespace varmo
