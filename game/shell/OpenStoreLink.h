#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

// The texts and the store button of the pop-up that start-up shows when the app is too old: the texts follow
// the stored language (English for any language it does not know), and the button opens the app's page in
// the store.
class OpenStoreLink : public engine::Behaviour {
public:
    static constexpr const char* StorePageAddress = "market://details?id=";

    struct Fields {
        engine::Ref<engine::Text> headerText;
        engine::Ref<engine::Text> descriptionText;
        engine::Ref<engine::Text> buttonText;
    };

    OpenStoreLink(engine::GameObject& owner, Fields fields);

    // A hidden full-screen pop-up with the three texts and the store button.
    static OpenStoreLink& CreatePopUp(engine::GameObject& parent);

    void OpenStorePage();

    std::string androidPackageName = "com.tavimo.varmoapp";
    // Needed only by an iPhone build.
    std::string iosAppId;

    void OnEnable() override;

private:
    Fields _fields;
};

} // namespace varmo
