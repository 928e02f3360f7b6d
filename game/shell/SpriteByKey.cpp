/*
 * Gives an image the picture of a key, directly when the library already holds it and otherwise
 * through a coroutine that waits for the load.
 */
#include "game/shell/SpriteByKey.h"

#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/content/SpriteLibrary.h"

#include <exception>
#include <memory>

namespace varmo {

namespace {

// Both parameters are taken by value so that they live in the coroutine across the wait;
// references could dangle once SetSpriteByKey returns.
engine::Task<void> LoadInto(engine::Ref<engine::Image> image, std::string key) {
    SpriteLibrary* library = SpriteLibrary::Current();
    std::shared_ptr<engine::Sprite> sprite;
    try {
        auto load = library->Load(key);
        sprite = co_await load;
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - picture " + key + " not loaded: " + error.what());
        co_return;
    }
    // The image may have been destroyed during the wait, so the Ref is tested only afterwards.
    if (image) {
        image->SetSprite(std::move(sprite));
    }
}

} // namespace

void SetSpriteByKey(engine::Image& image, std::string key) {
    SpriteLibrary* library = SpriteLibrary::Current();
    if (key.empty() || !library) {
        return;
    }
    if (std::shared_ptr<engine::Sprite> sprite = library->Find(key)) {
        image.SetSprite(std::move(sprite));
        return;
    }
    const engine::Task<void> load = LoadInto(engine::Ref<engine::Image>(image), std::move(key));
}

} // namespace varmo
