/*
 * Fills in the knowledge kind of the record pop-up: its layout asks for a description label,
 * SetData hands the entry's texts and picture to the inherited Show, and RaiseClosed supplies the
 * event for OnClick.
 */
#include "game/story/popup/KnowledgeShowPopUp.h"

#include <utility>

namespace varmo {

engine::Event<> KnowledgeShowPopUp::OnKnowledgeClicked;

KnowledgeShowPopUp::KnowledgeShowPopUp(engine::GameObject& owner, Fields fields)
    : RecordShowPopUp(owner, std::move(fields)) {}

KnowledgeShowPopUp& KnowledgeShowPopUp::Create(engine::GameObject& parent) {
    return RecordShowPopUp::Create<KnowledgeShowPopUp>(parent, {"KnowledgeShowPopUp", 900.0f, 380.0f, true});
}

void KnowledgeShowPopUp::SetData(const KnowledgeEntryItem& item) {
    Show(item.visualName, item.UIDescription, item.buttonText, item.bigSprite);
}

void KnowledgeShowPopUp::RaiseClosed() {
    OnKnowledgeClicked.Raise();
}

} // namespace varmo
