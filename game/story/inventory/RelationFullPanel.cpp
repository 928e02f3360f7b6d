/*
 * Shows the details of one relation. SetData activates the panel and overwrites its contents from
 * the given Relation, skipping widgets that are not set, and Close only deactivates it, so the old
 * contents stay until the next SetData.
 */
#include "game/story/inventory/RelationFullPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/story/ChapterPicture.h"

#include <utility>

namespace varmo {

RelationFullPanel::RelationFullPanel(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

void RelationFullPanel::SetData(const Relation& relation) {
    gameObject().SetActive(true);
    ChapterPicture::Show(_fields._npcSprite, relation.picture);
    if (engine::Text* text = _fields._npcName.Get()) {
        // Texts go in untranslated here; the caller has to pass them ready for display.
        text->SetText(relation.name);
    }
    if (engine::Text* text = _fields._npcInfo.Get()) {
        text->SetText(relation.info);
    }
    if (engine::Text* text = _fields._npcDescription.Get()) {
        text->SetText(relation.description);
    }
    if (engine::Image* icon = _fields._statIcon.Get()) {
        icon->SetSprite(relation.relationIcon);
    }
    if (engine::Text* text = _fields._npcValue.Get()) {
        text->SetText(std::to_string(relation.value));
    }
    if (engine::ScrollRect* scroll = _fields._scroll.Get()) {
        // A vertical position of 1 is the top, so scrolling done for an earlier character does not
        // carry over.
        scroll->SetNormalizedPosition(engine::Axis::Vertical, 1.0f);
    }
    // Marked after the texts are set, because their new lengths can change the layout.
    engine::LayoutRebuilder::MarkForRebuild(engine::RectTransform::Of(gameObject()));
}

void RelationFullPanel::Close() {
    gameObject().SetActive(false);
}

} // namespace varmo
