#pragma once

#include "engine/async/Task.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <string>

namespace varmo {

class SpriteLibrary;

// An interface picture named by a content key (a cover, a chapter picture, a portrait). The sprite comes
// from the sprite library and is shown when it arrives; while there is none the image draws nothing, so a
// card never flashes a plain rectangle. When requests overlap the latest key wins.
class ContentImage : public engine::Image {
public:
    ContentImage(engine::GameObject& owner, SpriteLibrary& sprites);

    // Shows the picture of the key; an empty key shows none. A key that fails to load is logged and shows
    // none.
    void SetSpriteKey(std::string key);
    const std::string& spriteKey() const { return _key; }
    // Whether the picture of the current key is still on its way.
    bool IsLoading() const { return _loading; }

private:
    engine::Task<> Load(std::string key, std::uint64_t request);
    void Show(std::shared_ptr<engine::Sprite> sprite);

    SpriteLibrary& _sprites;
    std::string _key;
    // Counts the requests, so that a late picture of an earlier key is dropped.
    std::uint64_t _request = 0;
    bool _loading = false;
};

} // namespace varmo
