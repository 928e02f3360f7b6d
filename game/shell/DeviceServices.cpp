/*
 * Keeps two pointers without owning them; the publisher must keep both objects alive until Reset
 * or another Publish replaces them.
 */
#include "game/shell/DeviceServices.h"

namespace varmo {

platform::SystemShell* DeviceServices::_shell = nullptr;
platform::Vibrator* DeviceServices::_vibrator = nullptr;

void DeviceServices::Publish(platform::SystemShell* shell, platform::Vibrator* vibrator) {
    _shell = shell;
    _vibrator = vibrator;
}

void DeviceServices::Reset() {
    Publish(nullptr, nullptr);
}

} // namespace varmo
