#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

namespace varmo {

// A chapter pop-up that shows the reader one record of the story (its name, its picture, a button caption
// and, for some kinds, a description) until its button closes it. The kinds differ in the record they show
// and in the event a close raises, which the node waiting on the pop-up listens to.
class RecordShowPopUp : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> _header;
        // None for a kind without a description.
        engine::Ref<engine::Text> _description;
        engine::Ref<engine::Text> _buttonText;
        engine::Ref<engine::Image> _illustration;
    };

    // Bound to the button: raises the kind's event and hides the pop-up.
    void OnClick();

protected:
    // The shape of one kind's card.
    struct Layout {
        std::string name;
        float cardWidth = 0.0f;
        float pictureHeight = 0.0f;
        bool description = false;
    };

    RecordShowPopUp(engine::GameObject& owner, Fields fields);

    // Builds the hidden pop-up of the kind under the parent, its button bound to OnClick.
    template <class Kind> static Kind& Create(engine::GameObject& parent, const Layout& layout) {
        engine::Button* button = nullptr;
        Fields fields;
        engine::GameObject& shade = Build(parent, layout, fields, button);
        Kind& popUp = shade.AddComponent<Kind>(std::move(fields));
        static_cast<RecordShowPopUp&>(popUp).BindButton(*button);
        return popUp;
    }

    // Opens the pop-up on the record's texts (translated here) and picture.
    void Show(std::string_view name, std::string_view description, std::string_view caption,
              std::string_view picture);

    // Raises the kind's own close event.
    virtual void RaiseClosed() = 0;

private:
    static engine::GameObject& Build(engine::GameObject& parent, const Layout& layout, Fields& fields,
                                     engine::Button*& button);
    void BindButton(engine::Button& button);

    Fields _fields;
};

} // namespace varmo
