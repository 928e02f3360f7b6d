/*
 * Runs a float tween over the source's own volume getter and setter; since SetVolume clamps, a
 * target outside 0 to 1 stops at the bound.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

TweenHandle Volume(AudioSource& source, float to, double duration) {
    return To<float>([&source] { return source.volume(); },
                     [&source](float volume) { source.SetVolume(volume); }, to, duration, &source);
}

} // namespace engine::Tweens
