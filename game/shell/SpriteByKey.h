#pragma once

#include <string>

namespace engine {
class Image;
}

namespace varmo {

// Shows the picture of a content key on an image: at once when the picture is in memory, else when its load
// has finished (if the image still exists by then). An empty key, a missing sprite library or a failed load
// leaves the image as it is; a failed load is logged.
void SetSpriteByKey(engine::Image& image, std::string key);

} // namespace varmo
