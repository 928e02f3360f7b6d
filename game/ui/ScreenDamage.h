#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/tween/TweenHandle.h"

#include <optional>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Image;
} // namespace engine

namespace varmo {

// A damage overlay driven by a health value: a bloody frame that grows more opaque as health drops and
// pulses with a heartbeat sound at critical health (other sounds ducked meanwhile), a short blur flash on
// every hit, a death event at zero, and self-healing a while after the last hit. A scene may take it up;
// nothing in the game uses it yet.
class ScreenDamage : public engine::Behaviour {
public:
    struct Fields {
        float maxHealth = 100.0f;
        float criticalHealth = 10.0f;
        engine::Ref<engine::Image> bloodyFrame;
        bool useBlurEffect = true;
        engine::Ref<engine::Image> blurImage;
        double blurDuration = 0.1;
        float blurFadeSpeed = 5.0f;
        engine::Ref<engine::AudioSource> pulseSound;
        bool fadeAudios = true;
        std::vector<engine::Ref<engine::AudioSource>> audiosToFade;
        float audiosFadeVolume = 0.3f;
        bool autoHeal = true;
        // Health per second.
        float healingSpeed = 20.0f;
        double autoHealTime = 2.0;
    };

    // The blur's opacity climbs this far (it shows fully from 1) before it holds and falls.
    static constexpr float BlurPeak = 1.9f;
    static constexpr float ShowDamageEnd = 0.1f;

    ScreenDamage(engine::GameObject& owner, Fields fields);

    float CurrentHealth() const { return _health; }
    void SetCurrentHealth(float value);
    // Shows the frame as at that health for a moment, without changing the health.
    void ShowDamage(float shownValue);
    void ShowBlur();

    bool isHealing() const { return _shouldHeal; }
    bool isPulsing() const { return _pulse.IsActive(); }
    float opacity() const { return _opacity; }
    float showDamageOpacity() const { return _showDamageOpacity; }

    engine::Event<> deathEvent;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void StartPulse();
    void StopPulse();
    void PaintFrame(float opacity, bool black = false);
    void FadePulseSound(float deltaTime);
    void UpdateBlur(float deltaTime);
    float FrameOpacity(float health) const;

    Fields _fields;
    float _health = 100.0f;
    float _opacity = 0.0f;
    float _lastHealth = 100.0f;
    float _showDamageOpacity = 0.0f;
    float _blurOpacity = 0.0f;
    // The volume of each source of audiosToFade before it was first ducked.
    std::vector<std::optional<float>> _rememberedVolumes;
    std::optional<double> _healDelay;
    std::optional<double> _blurHold;
    std::optional<double> _hideDamageDelay;
    bool _shouldHeal = false;
    bool _pulseSoundOn = false;
    bool _pulseSoundOff = false;
    bool _triggerBlur = false;
    bool _hideBlur = false;
    bool _hideDamage = false;
    engine::TweenHandle _pulse;
};

} // namespace varmo
