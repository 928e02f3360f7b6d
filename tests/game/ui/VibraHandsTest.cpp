/*
 * Checks which vibrator call a request turns into at each system level, and which requests end
 * without a call. The fixture publishes a recording vibrator through DeviceServices, the test
 * makes static calls on VibraHands, and the recorded calls are compared. VibraHands keeps its
 * state between calls, so a test that needs a second phone read afresh resets it first.
 */
#include "game/ui/VibraHands.h"

#include "engine/core/Log.h"
#include "game/shell/DeviceServices.h"
#include "platform/device/RecordingVibrator.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace varmo {
namespace {

using platform::RecordingVibrator;
using Kind = RecordingVibrator::CallKind;

class VibraHandsTest : public ::testing::Test {
protected:
    // DeviceServices was given a raw pointer to a vibrator owned here. This body runs before the
    // members are destroyed, so the pointer is dropped while its target still exists.
    ~VibraHandsTest() override {
        DeviceServices::Reset();
        VibraHands::Reset();
    }

    // The last capability is the system level. Earlier recorders stay in the vector, so references
    // returned before remain valid when another phone is published.
    RecordingVibrator& Phone(RecordingVibrator::Capabilities capabilities) {
        vibrators.push_back(std::make_unique<RecordingVibrator>(capabilities));
        DeviceServices::Publish(nullptr, vibrators.back().get());
        return *vibrators.back();
    }

    engine::LogCapture log;
    std::vector<std::unique_ptr<RecordingVibrator>> vibrators;
};

TEST_F(VibraHandsTest, OneShotsUseTheAmplitudeFromLevel26AndPlainVibrationsBelow) {
    struct Case {
        int level;
        Kind kind;
        std::vector<int> amplitudes;
    };
    // 25 and 26 stand on the two sides of the limit: at 25 the amplitude 120 is dropped, so the
    // recorded list is empty.
    const Case cases[] = {{25, Kind::Vibrate, {}}, {26, Kind::OneShot, {120}}, {33, Kind::OneShot, {120}}};
    for (const Case& c : cases) {
        VibraHands::Reset();
        RecordingVibrator& phone = Phone({true, true, c.level});
        VibraHands::VibrateAndroid(300, 120);
        ASSERT_EQ(phone.Calls().size(), 1u) << c.level;
        EXPECT_EQ(phone.Calls()[0].kind, c.kind) << c.level;
        EXPECT_EQ(phone.Calls()[0].timings, std::vector<std::int64_t>{300});
        EXPECT_EQ(phone.Calls()[0].amplitudes, c.amplitudes);
        EXPECT_EQ(VibraHands::AndroidVersion(), c.level);
    }
}

TEST_F(VibraHandsTest, WaveformsPlayWholeFromLevel26AndOnlyTheirFirstTimingBelow) {
    const std::vector<std::int64_t> timings = {0, 200, 100, 400};
    const std::vector<int> amplitudes = {0, 255, 0, 80};
    RecordingVibrator& modern = Phone({true, true, 26});
    VibraHands::VibrateWaveForm(timings, amplitudes, 1);
    ASSERT_EQ(modern.Calls().size(), 1u);
    EXPECT_EQ(modern.Calls()[0].kind, Kind::Waveform);
    EXPECT_EQ(modern.Calls()[0].timings, timings);
    EXPECT_EQ(modern.Calls()[0].amplitudes, amplitudes);
    EXPECT_EQ(modern.Calls()[0].repeat, 1);

    VibraHands::Reset();
    RecordingVibrator& old = Phone({true, false, 24});
    // At level 24 the pattern {150, 50} becomes one plain vibration of 150, and the 50 is lost.
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{150, 50}, {}, -1);
    ASSERT_EQ(old.Calls().size(), 1u);
    EXPECT_EQ(old.Calls()[0].kind, Kind::Vibrate);
    EXPECT_EQ(old.Calls()[0].timings, std::vector<std::int64_t>{150});
}

TEST_F(VibraHandsTest, NothingVibratesOffAPhoneOrWithoutAVibrator) {
    VibraHands::VibrateAndroid(100, -1);
    EXPECT_FALSE(VibraHands::HasVibrator());
    EXPECT_EQ(VibraHands::AndroidVersion(), 0);

    VibraHands::Reset();
    RecordingVibrator& desktop = Phone({true, true, 0});
    VibraHands::VibrateAndroid(100, -1);
    EXPECT_FALSE(VibraHands::HasAmplitydeControll());
    EXPECT_TRUE(desktop.Calls().empty());

    VibraHands::Reset();
    RecordingVibrator& silent = Phone({false, false, 30});
    VibraHands::VibrateAndroid(100, -1);
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{10, 20}, std::vector<int>{0, 100}, -1);
    EXPECT_TRUE(VibraHands::initialized());
    EXPECT_FALSE(VibraHands::isHasVibration());
    EXPECT_TRUE(silent.Calls().empty());
}

TEST_F(VibraHandsTest, TheDeviceIsAskedForAVibratorOnlyOnce) {
    RecordingVibrator& first = Phone({false, true, 30});
    VibraHands::VibrateAndroid(100, -1);
    // A vibrator that appears later is not asked again within the run.
    RecordingVibrator& second = Phone({true, true, 30});
    // No Reset stands between the two phones, so the first one's answer still decides this call.
    VibraHands::VibrateAndroid(100, -1);
    EXPECT_TRUE(first.Calls().empty());
    EXPECT_TRUE(second.Calls().empty());
}

TEST_F(VibraHandsTest, ValuesThePhoneWouldRefuseAreLoggedAndNotPlayed) {
    RecordingVibrator& phone = Phone({true, true, 26});
    VibraHands::VibrateAndroid(0, -1);
    VibraHands::VibrateAndroid(100, 0);
    VibraHands::VibrateAndroid(100, 256);
    // The four patterns fail for different reasons: one amplitude for two timings, a repeat index
    // of 2 where only 0 and 1 exist, a negative timing, and no timings at all.
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{10, 20}, std::vector<int>{100}, -1);
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{10, 20}, std::vector<int>{0, 100}, 2);
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{10, -5}, std::vector<int>{0, 100}, -1);
    VibraHands::VibrateWaveForm(std::vector<std::int64_t>{}, std::vector<int>{}, -1);
    EXPECT_TRUE(phone.Calls().empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 7u);
    // Amplitudes 0 and 256 were refused above, while 255 and the special value -1 are played.
    VibraHands::VibrateAndroid(100, 255);
    VibraHands::VibrateAndroid(100, -1);
    EXPECT_EQ(phone.Calls().size(), 2u);
}

} // namespace
} // namespace varmo
