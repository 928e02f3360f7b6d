#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class LayoutGroopUpdater;
class RoundedRect;

// The home screen's ad crystal button: a watched rewarded video pays the ad bonus in crystals; after every
// third video the button locks for 30 minutes (the named timer "timer30m") and counts down. The count of
// videos since the last lock lives on the device, the timer in the user record, so the lock holds across a
// pause or a restart. A click while a show or its payment is under way is ignored.
class AdCrystalTimer : public engine::Behaviour {
public:
    static constexpr const char* Timer30m = "timer30m";
    static constexpr const char* VideoCountSetting = "ad_crystal_video_count";
    static constexpr int VideosPerWindow = 3;
    static constexpr std::int64_t WindowSeconds = 1800;

    struct Fields {
        engine::Ref<engine::Text> bonusCrystalText;
        engine::Ref<LayoutGroopUpdater> layoutGroupUpdater;
        engine::Ref<engine::GameObject> popupAdCrystal;
        engine::Ref<engine::GameObject> adErrorPopUp;
        engine::Ref<RoundedRect> adCrystalRect;
    };

    AdCrystalTimer(engine::GameObject& owner, Fields fields);

    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    // The button's click.
    void GetAdCrystal();

    bool IsCounting() const { return _isCounting; }

private:
    engine::Task<> GetAdCrystalFlow();
    engine::Task<> VideoFinished();
    void CheckRemainigTime();
    void SetOfflineTimer();
    void ShowReadyText(int videosWatched);
    void SetText(std::string text);

    Fields _fields;
    std::int64_t _remainingTime = 0;
    bool _isCounting = false;
    double _currentTimer = 0.0;
    std::int64_t _lastTimerValue = 0;
    bool _inFlight = false;
};

} // namespace varmo
