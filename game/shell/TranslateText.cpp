/*
 * Uses a label's first text as its key and replaces it with translations. Awake has to save that
 * key before TranslateAction first overwrites the label; after that, OnEnable and the language
 * event both go through TranslateAction.
 */
#include "game/shell/TranslateText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/global/settings/SetLanguage.h"

#include <exception>

namespace varmo {

TranslateText::TranslateText(engine::GameObject& owner, engine::Text& translatableText)
    : engine::Behaviour(owner), _translatableText(translatableText) {}

TranslateText& TranslateText::Create(engine::GameObject& parent, std::string key, float fontSize) {
    engine::GameObject& object = engine::RectTransform::Create("TranslateText", parent).gameObject();
    engine::Text& text = object.AddComponent<engine::Text>();
    // The key must be in the label before the component is added, because Awake reads it from
    // there.
    text.SetText(std::move(key));
    text.SetFontSize(fontSize);
    return object.AddComponent<TranslateText>(text);
}

void TranslateText::Awake() {
    if (_translatableText) {
        _key = _translatableText->text();
    }
    _languageChanged = SetLanguage::OnLanguageChanged.SubscribeScoped([this] { TranslateAction(); });
}

void TranslateText::OnEnable() {
    TranslateAction();
}

void TranslateText::TranslateAction() {
    engine::Text* text = _translatableText.Get();
    if (!text) {
        return;
    }
    try {
        text->SetText(DataConvertExtentions::Translate(_key));
    } catch (const std::exception& error) {
        // A failed translation leaves the label with the text it had, and the key is kept for the
        // next attempt.
        engine::Log::Error("varmo - " + _key + " not translated: " + error.what());
    }
}

} // namespace varmo
