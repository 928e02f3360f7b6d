#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// A static label that follows the chosen language: the text it was given (the Russian source text) is its
// translation key, and it shows the key's translation when enabled and after every language change.
class TranslateText : public engine::Behaviour {
public:
    // translatableText: the label; its text when the component is created becomes the key.
    TranslateText(engine::GameObject& owner, engine::Text& translatableText);

    // A translated label under the parent: key is the Russian source text.
    static TranslateText& Create(engine::GameObject& parent, std::string key, float fontSize);

    void TranslateAction();

    const std::string& key() const { return _key; }
    engine::Text* translatableText() const { return _translatableText.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> _translatableText;
    std::string _key;
    engine::Event<>::ScopedSubscription _languageChanged;
};

} // namespace varmo
