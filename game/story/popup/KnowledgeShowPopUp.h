#pragma once

#include "engine/events/Event.h"
#include "game/model/KnowledgeEntryItem.h"
#include "game/story/popup/RecordShowPopUp.h"

namespace varmo {

// The pop-up in which the knowledge node shows a knowledge entry just learnt, until its button closes it.
class KnowledgeShowPopUp : public RecordShowPopUp {
public:
    // Raised when the reader closes the pop-up.
    static engine::Event<> OnKnowledgeClicked;

    KnowledgeShowPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up under the parent, its button bound to OnClick.
    static KnowledgeShowPopUp& Create(engine::GameObject& parent);

    // Shows the entry's translated name, pop-up text and button caption and its big picture.
    void SetData(const KnowledgeEntryItem& item);

private:
    void RaiseClosed() override;
};

} // namespace varmo
