#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {
class ContentBundles;
}

namespace varmo {

class RoundedRect;

// The panel where the reader names the main character. The name is checked (length, banned words, allowed
// letters), stored as the book's "playerName" and then the onboarding look editor opens. The book's
// default name (in the chosen language) stands until the reader types one, and is accepted as it is.
class PlayerNameConfirmation : public engine::Behaviour {
public:
    static constexpr std::string_view TooShortError = "Имя не может состоять из одной буквы";
    static constexpr std::string_view BannedWordError = "Использование запрещенных слов";
    static constexpr std::string_view AlphabetError = "Используйте только символы из алфавита";

    struct Fields {
        engine::Ref<engine::Text> _defaultName;
        engine::Ref<engine::Text> _changedName;
        engine::Ref<RoundedRect> _inputFieldFrame;
        engine::Ref<engine::Text> _errorText;
        // Opens the onboarding look editor.
        std::function<void()> _customization;
        engine::Ref<engine::Button> _nextButton;
        // One banned word per line.
        std::string _bannedWords;
    };

    PlayerNameConfirmation(engine::GameObject& owner, Fields fields);

    // The book's default name in the stored language: its first name macro.
    static std::string DefaultName();
    // Why a name is refused (the untranslated message), or none when it is accepted. The untouched default
    // name is accepted without checks.
    static std::optional<std::string_view> NameError(std::string_view name, std::string_view defaultName,
                                                     std::string_view bannedWords);

    // Bound to the input's change.
    void NameChanged();
    // Bound to clear the error display.
    void ErrorEnd();
    // Checks the current name and shows why it is refused.
    bool CheckName();
    // Bound to the next button.
    engine::Task<> NameEntered();

    // Reads the banned-word list from the text asset of the key; until it has arrived no word is banned.
    engine::Task<> LoadBannedWords(platform::ContentBundles& bundles, std::string key);

    const std::string& Name() const { return _name; }

    void OnEnable() override;

private:
    Fields _fields;
    std::string _name;
    bool _shown = false;
};

} // namespace varmo
