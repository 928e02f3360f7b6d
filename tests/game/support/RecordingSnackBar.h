#pragma once

#include "game/backend/ISnackBar.h"

#include <vector>

namespace varmo::test {

// Keeps every snack-bar message the back end asked for, in order.
class RecordingSnackBar : public ISnackBar {
public:
    void SpawnNotification(NotificationType type) override { shown.push_back(type); }

    std::vector<NotificationType> shown;
};

} // namespace varmo::test
