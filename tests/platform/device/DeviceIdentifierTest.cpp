/*
 * Checks that a device identifier is a repeatable function of the machine id and a salt. Compute
 * is tested alone against a known hash, then UniqueId has to reach the same hash by reading the id
 * from a file and the salt from the settings.
 */
#include "platform/device/DeviceIdentifier.h"

#include "platform/settings/MemorySettingsStore.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr const char* machineId = "0123456789abcdef0123456789abcdef";

class DeviceIdentifierTest : public ::testing::Test {
protected:
    // The file ends in a newline, yet UniqueId must give the same hash as Compute does for the
    // bare id, so the whitespace has to be trimmed before hashing.
    DeviceIdentifierTest() { std::ofstream(machineIdFile) << machineId << "\n"; }

    testsupport::TemporaryFolder folder;
    std::filesystem::path machineIdFile = folder / "machine-id";
    MemorySettingsStore settings;
};

TEST_F(DeviceIdentifierTest, IsTheKeyedHashOfTheMachineIdUnderTheSalt) {
    // HMAC-SHA256(key "salt", machine id), first 16 bytes.
    EXPECT_EQ(DeviceIdentifier::Compute(machineId, "salt"), "91d4d4c3cb14f8e3440193f7f7b79ac8");
    // Changing either the salt or the machine id alone must change the result.
    EXPECT_NE(DeviceIdentifier::Compute(machineId, "other salt"),
              DeviceIdentifier::Compute(machineId, "salt"));
    EXPECT_NE(DeviceIdentifier::Compute("fedcba9876543210fedcba9876543210", "salt"),
              DeviceIdentifier::Compute(machineId, "salt"));
}

TEST_F(DeviceIdentifierTest, ReadsTheMachineIdFileWithTheSaltSetting) {
    settings.SetString(DeviceIdentifier::SaltSettingKey, "salt");

    EXPECT_EQ(DeviceIdentifier::UniqueId(settings, machineIdFile), "91d4d4c3cb14f8e3440193f7f7b79ac8");
    EXPECT_EQ(DeviceIdentifier::UniqueId(settings, machineIdFile),
              DeviceIdentifier::UniqueId(settings, machineIdFile));
}

TEST_F(DeviceIdentifierTest, SaltDefaultsToTheApplicationIdentifier) {
    EXPECT_EQ(DeviceIdentifier::UniqueId(settings, machineIdFile), "4c70dfeb1fd1c5c049db0af48fcc3294");
}

TEST_F(DeviceIdentifierTest, MissingOrEmptyMachineIdIsAnError) {
    EXPECT_THROW(DeviceIdentifier::UniqueId(settings, folder / "absent"), std::runtime_error);
    // A file with only whitespace is empty once trimmed. It must fail, or all such machines would
    // share one identifier.
    std::ofstream(machineIdFile, std::ios::trunc) << " \n";
    EXPECT_THROW(DeviceIdentifier::UniqueId(settings, machineIdFile), std::runtime_error);
}

} // namespace
} // namespace platform
