#pragma once

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/SelectHandler.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Graphic;
class Text;

// A one-line text entry. A tap focuses it (it becomes the event system's selected object); while focused,
// the frame's typed text goes in at the caret, and Backspace, Delete, Left, Right, Home and End edit and move
// it. Enter, or a tap elsewhere, ends editing and raises onEndEdit. The character limit counts UTF-16 units,
// as the game's limits do, and a cut never splits a character (an emoji counts two). The text shows in its
// text component with rich text off, so typed tags show as typed; the placeholder shows while the text is
// empty; the caret graphic, a child of the text component, blinks at the caret while focused.
class InputField : public Selectable, public PointerClickHandler, public SelectHandler {
public:
    using Selectable::Selectable;

    const std::string& text() const { return _text; }
    // Made valid UTF-8 and cut to the limit; raises onValueChanged when the text changes. The caret moves
    // to the end.
    void SetText(std::string_view text) { Replace(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }
    // In UTF-16 units; 0 for none. A lower limit cuts the present text.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int units);

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    Graphic* caret() const { return _caret.Get(); }
    void SetCaret(Graphic* caret);

    // In characters from the start of the text.
    int caretPosition() const { return _caretPosition; }
    void SetCaretPosition(int position);

    bool isFocused() const { return _focused; }
    // Starts editing as a tap would.
    void ActivateInputField();
    // Ends editing: raises onEndEdit and gives up the selection.
    void DeactivateInputField();

    Event<const std::string&>& onValueChanged() { return _onValueChanged; }
    Event<const std::string&>& onEndEdit() { return _onEndEdit; }

    // UTF-16 units of UTF-8 text.
    static int Utf16Length(std::string_view text);
    // The longest start of the text that fits the units, cut between characters.
    static std::string_view CutToUtf16(std::string_view text, int units);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnDisable() override;
    // Reads the frame's keyboard input while focused and blinks the caret.
    void Update() override;

private:
    void Replace(std::string_view text, bool notify);
    // Puts the edited text in place: shows it and raises onValueChanged when asked.
    void Edited(std::string text, int caretPosition, bool notify);
    void Insert(std::string_view typed);
    void Erase(int from, int to);
    void ShowText();
    // Places the caret after a change of the text or of the caret position.
    void ShowCaret();
    void BlinkCaret();

    std::string _text;
    int _characterLimit = 0;
    int _caretPosition = 0;
    bool _focused = false;
    double _blinkStart = 0.0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Graphic> _caret;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

} // namespace engine
