#pragma once

#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The device's unique identifier: HMAC-SHA256 of the machine id under an app salt, as 32 lower-case hex
// digits. Keyed by the app, so that the raw machine id never leaves the machine and other programs cannot
// link their id to ours; stable across runs because both inputs are. The salt is the setting SaltSettingKey,
// by default the application identifier.
class DeviceIdentifier {
public:
    static constexpr std::string_view SaltSettingKey = "device_id_salt";
    static constexpr std::string_view MachineIdFile = "/etc/machine-id";

    // Throws std::runtime_error when the machine id file is missing or empty.
    static std::string UniqueId(const SettingsStore& settings,
                                const std::filesystem::path& machineIdFile = MachineIdFile);
    static std::string Compute(std::string_view machineId, std::string_view salt);
};

} // namespace platform
