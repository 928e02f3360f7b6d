#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class Text;
}

namespace varmo {

// One short fact about the book on its page. The card removes itself when the page closes.
class DoYouKnowCard : public engine::Behaviour {
public:
    DoYouKnowCard(engine::GameObject& owner, engine::Ref<engine::Text> text);

    // Shows the translation of the fact.
    void SetData(std::string_view text);

    void OnDisable() override;

private:
    engine::Ref<engine::Text> _text;
};

} // namespace varmo
