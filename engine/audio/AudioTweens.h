#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

class AudioSource;

namespace Tweens {

// Fades a source's volume to the value (a fade-out to 0, a fade-in to 1); bound to the source, so it ends
// when the source is destroyed.
TweenHandle Volume(AudioSource& source, float to, double duration);

} // namespace Tweens

} // namespace engine
