#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The in-app snack-bar messages; the value 4 is not used.
enum class NotificationType {
    AchievementReady = 0,
    CostumeBlocked = 1,
    LinkCopied = 2,
    LoadingWait = 3,
    NoInternet = 5,
    NotDone = 6,
    RateGame = 7,
    SomethingWentWrong = 8,
    WaitTimer = 9
};

// The names content may use for NotificationType values.
constexpr std::array<EnumName<NotificationType>, 9> EnumNames(NotificationType) {
    return {{
        {NotificationType::AchievementReady, "AchievementReady"},
        {NotificationType::CostumeBlocked, "CostumeBlocked"},
        {NotificationType::LinkCopied, "LinkCopied"},
        {NotificationType::LoadingWait, "LoadingWait"},
        {NotificationType::NoInternet, "NoInternet"},
        {NotificationType::NotDone, "NotDone"},
        {NotificationType::RateGame, "RateGame"},
        {NotificationType::SomethingWentWrong, "SomethingWentWrong"},
        {NotificationType::WaitTimer, "WaitTimer"},
    }};
}

} // namespace varmo
