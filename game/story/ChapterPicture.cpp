/*
 * Looks a picture up through NodeParser and switches the target image on or off to match; a
 * missing target is ignored.
 */
#include "game/story/ChapterPicture.h"

#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "game/story/NodeParser.h"

namespace varmo {

void ChapterPicture::Show(const engine::Ref<engine::Image>& image, std::string_view key) {
    engine::Image* target = image.Get();
    if (!target) {
        return;
    }
    std::shared_ptr<engine::Sprite> sprite = key.empty() ? nullptr : NodeParser::FindSprite(key);
    // Has to come before the move, which leaves sprite null.
    target->SetEnabled(sprite != nullptr);
    target->SetSprite(std::move(sprite));
}

} // namespace varmo
