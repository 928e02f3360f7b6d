/*
 * Runs a one-line text field: focus, typing, caret movement and the display of all three. While
 * focused, Update feeds the frame's typed text and keys to Insert, Erase and SetCaretPosition.
 * Every text change ends in Edited, which stores text and caret, refreshes the visuals and then
 * notifies. The caret position counts characters, the limit counts UTF-16 units and the string is
 * stored as UTF-8 bytes, so each use converts between them.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8Text.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <utf8cpp/utf8.h>

namespace engine {

namespace {
constexpr double caretBlinkSeconds = 0.5;

// Typed text without the control characters a one-line field does not take (newlines, tabs).
std::string Printable(std::string_view typed) {
    std::string kept;
    // The unchecked decoder below does no validation of its own, so malformed bytes must be dealt
    // with first.
    std::string valid = Utf8Text::Valid(typed);
    for (auto it = valid.begin(); it != valid.end();) {
        auto start = it;
        char32_t codePoint = utf8::unchecked::next(it);
        if (codePoint >= 0x20 && codePoint != 0x7F) {
            kept.append(start, it);
        }
    }
    return kept;
}
} // namespace

// Code points from 0x10000 up take two UTF-16 units, so a letter followed by an emoji counts 3.
// The text must already be valid UTF-8.
int InputField::Utf16Length(std::string_view text) {
    int units = 0;
    for (auto it = text.begin(); it != text.end();) {
        units += utf8::unchecked::next(it) >= 0x10000 ? 2 : 1;
    }
    return units;
}

std::string_view InputField::CutToUtf16(std::string_view text, int units) {
    int used = 0;
    for (auto it = text.begin(); it != text.end();) {
        auto start = it;
        int width = utf8::unchecked::next(it) >= 0x10000 ? 2 : 1;
        // A character that would straddle the limit is dropped whole: a letter and an emoji cut to
        // 2 units leave just the letter.
        if (used + width > units) {
            return text.substr(0, static_cast<std::size_t>(start - text.begin()));
        }
        used += width;
    }
    return text;
}

void InputField::Replace(std::string_view text, bool notify) {
    std::string valid = Utf8Text::Valid(text);
    if (_characterLimit > 0) {
        valid = std::string(CutToUtf16(valid, _characterLimit));
    }
    int end = Utf8Text::CharacterCount(valid);
    Edited(std::move(valid), end, notify);
}

void InputField::Edited(std::string text, int caretPosition, bool notify) {
    // The comparison has to come before the move overwrites _text. Text, caret and visuals are all
    // up to date before listeners run.
    bool changed = text != _text;
    _text = std::move(text);
    _caretPosition = caretPosition;
    ShowText();
    ShowCaret();
    if (changed && notify) {
        _onValueChanged.Raise(_text);
    }
}

void InputField::SetCharacterLimit(int units) {
    _characterLimit = std::max(0, units);
    if (_characterLimit > 0 && Utf16Length(_text) > _characterLimit) {
        Replace(_text, true);
    }
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) {
        // Typed markup then shows as plain characters, which also matches how ShowCaret measures
        // the line.
        text->SetRichText(false);
    }
    ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = placeholder;
    ShowText();
}

void InputField::SetCaret(Graphic* caret) {
    _caret = caret;
    if (caret) {
        // The caret lies over the field and must not take its pointer hits.
        caret->SetRaycastTarget(false);
    }
    ShowCaret();
}

void InputField::SetCaretPosition(int position) {
    _caretPosition = std::clamp(position, 0, Utf8Text::CharacterCount(_text));
    ShowCaret();
}

void InputField::ActivateInputField() {
    if (_focused || !IsInteractable()) {
        return;
    }
    // Focus is set before the selection changes, so if selecting leads back here through OnSelect,
    // the guard above ends the second call.
    _focused = true;
    _caretPosition = Utf8Text::CharacterCount(_text);
    if (EventSystem* events = EventSystem::Current(); events && events->selected() != &gameObject()) {
        events->SetSelected(&gameObject());
    }
    ShowCaret();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Clearing focus first likewise stops a nested call through OnDeselect, so _onEndEdit is
    // raised once per focus.
    _focused = false;
    ShowCaret();
    if (EventSystem* events = EventSystem::Current(); events && events->selected() == &gameObject()) {
        events->SetSelected(nullptr);
    }
    _onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    // A focused field that gets disabled still ends its edit and raises _onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Insert(std::string_view typed) {
    std::string kept = Printable(typed);
    if (kept.empty()) {
        return;
    }
    std::size_t at = Utf8Text::ByteOffset(_text, _caretPosition);
    if (_characterLimit > 0) {
        // Text already at the limit leaves no room, and the insertion is then dropped below.
        int room = std::max(0, _characterLimit - Utf16Length(_text));
        kept = std::string(CutToUtf16(kept, room));
    }
    if (kept.empty()) {
        return;
    }
    // The edit is made on a copy because Edited compares it with _text to detect a change.
    std::string edited = _text;
    edited.insert(at, kept);
    Edited(std::move(edited), _caretPosition + Utf8Text::CharacterCount(kept), true);
}

void InputField::Erase(int from, int to) {
    int count = Utf8Text::CharacterCount(_text);
    // Clamping makes Backspace at the start and Delete at the end harmless: the range -1 to 0
    // becomes 0 to 0 and returns.
    from = std::clamp(from, 0, count);
    to = std::clamp(to, 0, count);
    if (from >= to) {
        return;
    }
    std::size_t start = Utf8Text::ByteOffset(_text, from);
    std::size_t end = Utf8Text::ByteOffset(_text, to);
    std::string edited = _text;
    edited.erase(start, end - start);
    Edited(std::move(edited), from, true);
}

void InputField::Update() {
    if (!_focused) {
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& input = Application::Current().GetInput();
    // Typed text goes in before the frame's keys are handled, so a Backspace in the same frame
    // removes the last character just typed.
    Insert(input.TextEntered());
    for (Key key : input.KeysPressed()) {
        switch (key) {
        case Key::Backspace:
            Erase(_caretPosition - 1, _caretPosition);
            break;
        case Key::Delete:
            Erase(_caretPosition, _caretPosition + 1);
            break;
        case Key::Left:
            SetCaretPosition(_caretPosition - 1);
            break;
        case Key::Right:
            SetCaretPosition(_caretPosition + 1);
            break;
        case Key::Home:
            SetCaretPosition(0);
            break;
        case Key::End:
            SetCaretPosition(Utf8Text::CharacterCount(_text));
            break;
        case Key::Enter:
            DeactivateInputField();
            // Keys listed after Enter in this frame are dropped, as the field no longer has focus.
            return;
        case Key::Back:
            break;
        }
    }
    BlinkCaret();
}

void InputField::ShowText() {
    if (Text* text = _textComponent.Get()) {
        text->SetText(_text);
    }
    if (Graphic* placeholder = _placeholder.Get()) {
        placeholder->SetEnabled(_text.empty());
    }
}

void InputField::BlinkCaret() {
    if (Graphic* caret = _caret.Get()) {
        double shownFor = Application::Current().UnscaledTime() - _blinkStart;
        // Even half-seconds show the caret and odd ones hide it: 1.2 seconds after a move,
        // floor(2.4) = 2 means shown.
        bool blinkOn = static_cast<long>(std::floor(shownFor / caretBlinkSeconds)) % 2 == 0;
        caret->SetEnabled(_focused && blinkOn);
    }
}

void InputField::ShowCaret() {
    // A moved caret shows at once and starts its blink over.
    _blinkStart = Application::Current().UnscaledTime();
    BlinkCaret();
    Graphic* caret = _caret.Get();
    Text* text = _textComponent.Get();
    // Without focus BlinkCaret has already hidden the caret, so its position can wait until the
    // field is activated.
    if (!caret || !_focused || !text) {
        return;
    }
    TextSettings line;
    line.richText = false;
    line.wrapping = false;
    // The size and style must match the text component's, or the measured widths would drift from
    // the drawn glyphs.
    line.fontSize = text->ResolvedFontSize();
    line.style = text->fontStyle();
    line.text = std::string(Utf8Text::Prefix(_text, _caretPosition));
    float before = TextShaper::Shared().Measure(line, 0.0f).x;
    line.text = _text;
    float whole = TextShaper::Shared().Measure(line, 0.0f).x;
    // Text 80 wide in a rect of 200 leaves 120; centred, it starts at 60, and a caret after 30
    // units of text stands at 90.
    float room = text->rectTransform().Size().x - whole;
    float start = 0.0f;
    if (text->horizontalAlignment() == HorizontalAlignment::Center) {
        start = room * 0.5f;
    } else if (text->horizontalAlignment() == HorizontalAlignment::Right) {
        start = room;
    }
    RectTransform& caretRect = caret->rectTransform();
    // The caret is pinned to its parent's left edge and stretched over the full height, keeping
    // its own width, so the offset below is measured from that edge.
    caretRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    caretRect.SetSizeDelta({caretRect.sizeDelta().x, 0.0f});
    caretRect.SetAnchoredPosition({start + before, 0.0f});
}

} // namespace engine
