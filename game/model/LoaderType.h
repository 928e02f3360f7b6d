#pragma once

namespace varmo {

// The two looks of the loader overlay: a shade over the screen, or an invisible blocker with only the ring.
enum class LoaderType { Darkened = 0, Transparent = 1 };

} // namespace varmo
