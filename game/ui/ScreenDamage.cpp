/*
 * Turns changes of one health value into the look and sound of a damage overlay. SetCurrentHealth
 * is the centre: it paints the frame, starts or stops the pulse and sets the timers and flags that
 * Update works off frame by frame. Healing feeds back into SetCurrentHealth, so a rise in health
 * takes the same path as a hit. ShowDamage paints the same frame but leaves the health alone.
 * Start has to run before the listed sounds can be ducked, because it sizes the list of remembered
 * volumes.
 */
#include "game/ui/ScreenDamage.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace varmo {

namespace {

// How much the frame swells with each heartbeat, and how long a beat takes.
constexpr float PulseScale = 1.06f;
constexpr double PulseSeconds = 0.4;

// Steps towards target by at most maxDelta and returns target itself once it is that near, so the
// result can be compared for equality: from 0.35 to 0.3 with a step of 0.1 gives exactly 0.3.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

void Enable(const engine::Ref<engine::Image>& image, bool enabled) {
    if (image) {
        image->SetEnabled(enabled);
    }
}

} // namespace

ScreenDamage::ScreenDamage(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)), _health(_fields.maxHealth),
      _lastHealth(_fields.maxHealth) {}

void ScreenDamage::Start() {
    SetCurrentHealth(_fields.maxHealth);
    if (_fields.pulseSound) {
        _fields.pulseSound->SetVolume(0.0f);
    }
    if (_fields.fadeAudios && !_fields.audiosToFade.empty()) {
        _rememberedVolumes.assign(_fields.audiosToFade.size(), std::nullopt);
    }
}

// A health of 75 out of 100 gives 0.25, and 0 gives 1. A maximum of zero or less is replaced by 1
// to keep the division defined.
float ScreenDamage::FrameOpacity(float health) const {
    const float maxHealth = _fields.maxHealth > 0.0f ? _fields.maxHealth : 1.0f;
    return 1.0f - health / maxHealth;
}

void ScreenDamage::PaintFrame(float opacity, bool black) {
    if (engine::Image* frame = _fields.bloodyFrame.Get()) {
        frame->SetColor(black ? engine::Color::Black() : engine::Color::White().WithAlpha(opacity));
    }
}

void ScreenDamage::SetCurrentHealth(float value) {
    // A ShowDamage fade in progress stops here, or it would paint over the opacity set below.
    _hideDamage = false;
    _lastHealth = _health;
    const bool wentDown = value < _health;
    if (wentDown && _fields.useBlurEffect && _fields.blurImage && value > 0.0f) {
        ShowBlur();
    }
    Enable(_fields.bloodyFrame, true);
    // Death drops both the delay and the healing, so health stays at zero until a caller sets a
    // positive value.
    if (value <= 0.0f) {
        _healDelay.reset();
        _shouldHeal = false;
        _health = 0.0f;
        StopPulse();
        _pulseSoundOn = false;
        _pulseSoundOff = true;
        deathEvent.Raise();
        PaintFrame(1.0f, true);
        return;
    }
    _health = value;
    if (_health <= _fields.criticalHealth) {
        StartPulse();
        if (engine::AudioSource* pulse = _fields.pulseSound.Get(); pulse && !pulse->isPlaying()) {
            pulse->Play();
        }
        _pulseSoundOn = true;
        _pulseSoundOff = false;
    } else {
        _pulseSoundOn = false;
        _pulseSoundOff = true;
        StopPulse();
    }
    // A healing step can overshoot, so the value is cut to the maximum here, which also ends the
    // healing.
    if (_health >= _fields.maxHealth) {
        _health = _fields.maxHealth;
        _shouldHeal = false;
        Enable(_fields.bloodyFrame, false);
    }
    _opacity = FrameOpacity(_health);
    PaintFrame(_opacity);
    if (!_fields.autoHeal || _health >= _fields.maxHealth) {
        return;
    }
    // Outside healing, each value that gets this far restarts the wait. During healing only a drop
    // does, so the small rises that Update feeds in don't interrupt it.
    if (!_shouldHeal) {
        _healDelay = _fields.autoHealTime;
    } else if (wentDown) {
        _shouldHeal = false;
        _healDelay = _fields.autoHealTime;
    }
}

void ScreenDamage::ShowDamage(float shownValue) {
    Enable(_fields.bloodyFrame, true);
    _showDamageOpacity = FrameOpacity(shownValue);
    PaintFrame(_showDamageOpacity);
    if (_fields.useBlurEffect) {
        ShowBlur();
    }
    if (_fields.autoHeal) {
        _hideDamageDelay = _fields.autoHealTime;
    }
}

void ScreenDamage::ShowBlur() {
    if (!_fields.blurImage) {
        return;
    }
    Enable(_fields.blurImage, true);
    _triggerBlur = true;
    // A new hit while the blur falls makes it rise again.
    _hideBlur = false;
}

void ScreenDamage::StartPulse() {
    // While health heals below the critical line this is called every frame; without the check the
    // beat would start over each time.
    if (_pulse.IsActive() || !_fields.bloodyFrame) {
        return;
    }
    _pulse = engine::Tweens::Scale(_fields.bloodyFrame->transform(), PulseScale, PulseSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void ScreenDamage::StopPulse() {
    // Killing the tween can leave the frame partly swollen, so the scale is put back by hand.
    _pulse.Kill();
    _pulse = {};
    if (engine::Image* frame = _fields.bloodyFrame.Get()) {
        frame->transform().SetLocalScale(engine::Vector3::One());
    }
}

void ScreenDamage::OnDisable() {
    StopPulse();
}

void ScreenDamage::Update() {
    const float deltaTime = static_cast<float>(engine::Time::DeltaTime());
    if (_healDelay) {
        *_healDelay -= deltaTime;
        if (*_healDelay <= 0.0) {
            _healDelay.reset();
            _shouldHeal = true;
        }
    }
    if (_shouldHeal) {
        SetCurrentHealth(_health + _fields.healingSpeed * deltaTime);
    }
    FadePulseSound(deltaTime);
    UpdateBlur(deltaTime);
    if (_hideDamageDelay) {
        *_hideDamageDelay -= deltaTime;
        if (*_hideDamageDelay <= 0.0) {
            _hideDamageDelay.reset();
            _hideDamage = true;
        }
    }
    if (_hideDamage) {
        // The step shrinks with the opacity and would never quite bring it to zero, so the fade is
        // cut off at ShowDamageEnd; from 0.5 that takes about 1.6 seconds.
        _showDamageOpacity -= _showDamageOpacity * deltaTime;
        PaintFrame(_showDamageOpacity);
        if (_showDamageOpacity <= ShowDamageEnd) {
            _hideDamage = false;
        }
    }
}

void ScreenDamage::FadePulseSound(float deltaTime) {
    engine::AudioSource* pulse = _fields.pulseSound.Get();
    const bool ducks = _fields.fadeAudios && _rememberedVolumes.size() == _fields.audiosToFade.size();
    if (_pulseSoundOn) {
        if (pulse) {
            pulse->SetVolume(std::min(pulse->volume() + deltaTime, 1.0f));
        }
        if (!ducks) {
            return;
        }
        for (std::size_t i = 0; i < _fields.audiosToFade.size(); ++i) {
            engine::AudioSource* source = _fields.audiosToFade[i].Get();
            if (!source || source == pulse || !source->isPlaying()) {
                continue;
            }
            // Remembered once per ducking; the next frame would otherwise store the already
            // lowered volume as the one to restore.
            if (!_rememberedVolumes[i]) {
                _rememberedVolumes[i] = source->volume();
            }
            source->SetVolume(MoveTowards(source->volume(), _fields.audiosFadeVolume, deltaTime));
        }
        return;
    }
    if (!_pulseSoundOff) {
        return;
    }
    bool silent = true;
    if (pulse) {
        pulse->SetVolume(std::max(pulse->volume() - deltaTime, 0.0f));
        if (pulse->volume() <= 0.0f) {
            pulse->Stop();
        } else {
            silent = false;
        }
    }
    bool restored = true;
    // After death the other sounds stay ducked and their volumes stay remembered; a later health
    // above the critical line sets the flag again and restores them.
    if (ducks && _health > 0.0f) {
        for (std::size_t i = 0; i < _fields.audiosToFade.size(); ++i) {
            engine::AudioSource* source = _fields.audiosToFade[i].Get();
            if (!source || !_rememberedVolumes[i]) {
                continue;
            }
            source->SetVolume(MoveTowards(source->volume(), *_rememberedVolumes[i], deltaTime));
            restored = restored && source->volume() == *_rememberedVolumes[i];
        }
        if (restored) {
            std::fill(_rememberedVolumes.begin(), _rememberedVolumes.end(), std::nullopt);
        }
    }
    if (silent && (restored || _health <= 0.0f)) {
        _pulseSoundOff = false;
    }
}

void ScreenDamage::UpdateBlur(float deltaTime) {
    engine::Image* blur = _fields.blurImage.Get();
    if (!blur) {
        return;
    }
    if (_triggerBlur) {
        _blurOpacity += _fields.blurFadeSpeed * deltaTime;
        // With a speed of 5 the peak of 1.9 comes after 0.38 seconds; the rise goes on through a
        // hold of 0.1 seconds to about 2.4, and the fall takes some 0.48 seconds. Alpha is clamped
        // to 1, so the surplus keeps the blur full for longer.
        if (_blurOpacity >= BlurPeak && !_blurHold) {
            _blurHold = _fields.blurDuration;
        }
    }
    if (_blurHold) {
        *_blurHold -= deltaTime;
        if (*_blurHold <= 0.0) {
            _blurHold.reset();
            _triggerBlur = false;
            _hideBlur = true;
        }
    }
    if (_hideBlur) {
        _blurOpacity -= _fields.blurFadeSpeed * deltaTime;
        if (_blurOpacity <= 0.0f) {
            _blurOpacity = 0.0f;
            _hideBlur = false;
            blur->SetEnabled(false);
        }
    }
    blur->SetAlpha(std::clamp(_blurOpacity, 0.0f, 1.0f));
}

} // namespace varmo
