#pragma once

#include "game/model/NotificationType.h"

namespace varmo {

// The in-app snack bar as the back end uses it: one short message of a fixed type. The facade plays this
// role, handing the message to the snack-bar object of the home shell.
class ISnackBar {
public:
    virtual ~ISnackBar() = default;

    virtual void SpawnNotification(NotificationType type) = 0;
};

} // namespace varmo
