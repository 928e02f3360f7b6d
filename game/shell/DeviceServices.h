#pragma once

namespace platform {
class SystemShell;
class Vibrator;
} // namespace platform

namespace varmo {

// The device around the game as the interface widgets reach it: the system shell (links, the store page,
// sending the app to the background) and the vibrator (haptic buttons, stage vibrations). The program
// publishes its own at start-up and a test its doubles; either may be missing, and a widget that finds none
// does nothing. Main thread only.
class DeviceServices {
public:
    static void Publish(platform::SystemShell* shell, platform::Vibrator* vibrator);
    // Forgets both, so that a test starts from a clean game.
    static void Reset();

    static platform::SystemShell* Shell() { return _shell; }
    static platform::Vibrator* Vibrator() { return _vibrator; }

private:
    static platform::SystemShell* _shell;
    static platform::Vibrator* _vibrator;
};

} // namespace varmo
