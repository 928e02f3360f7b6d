/*
 * Turns a content key into a shown sprite, at once when the library already holds it and otherwise
 * after a load. Each accepted key takes a new request number, and a finished load shows its
 * picture only if its number is still the latest.
 */
#include "game/home/ContentImage.h"

#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "game/content/SpriteLibrary.h"

#include <exception>
#include <utility>

namespace varmo {

ContentImage::ContentImage(engine::GameObject& owner, SpriteLibrary& sprites) : Image(owner), _sprites(sprites) {
    SetEnabled(false);
}

void ContentImage::SetSpriteKey(std::string key) {
    // A repeated key is skipped only while its picture is shown or loading, so asking again after
    // a failure tries anew.
    if (key == _key && (sprite() || _loading)) {
        return;
    }
    _key = std::move(key);
    // Counted before the early returns, so an empty or already loaded key also cancels an older
    // load.
    const std::uint64_t request = ++_request;
    if (_key.empty()) {
        _loading = false;
        Show(nullptr);
        return;
    }
    if (std::shared_ptr<engine::Sprite> loaded = _sprites.Find(_key)) {
        _loading = false;
        Show(std::move(loaded));
        return;
    }
    _loading = true;
    // The key is copied into the coroutine, so a later change of _key cannot alter it during the
    // wait.
    const engine::Task<> loading = Load(_key, request);
}

engine::Task<> ContentImage::Load(std::string key, std::uint64_t request) {
    std::shared_ptr<engine::Sprite> loaded;
    try {
        auto load = _sprites.Load(key);
        loaded = co_await load;
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - the picture " + key + " cannot be shown: " + error.what());
    }
    // A failed load arrives here with no sprite, and if it is outdated it must not blank the newer
    // picture.
    if (request != _request) {
        co_return;
    }
    _loading = false;
    Show(std::move(loaded));
}

void ContentImage::Show(std::shared_ptr<engine::Sprite> picture) {
    const bool shown = picture != nullptr;
    SetSprite(std::move(picture));
    SetEnabled(shown);
}

} // namespace varmo
