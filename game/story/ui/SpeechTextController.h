#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace varmo {

struct ParseEntry;

// The dialog text box: shows a line at once or types it word by word. While a line is typed the chapter's
// tap zone ignores taps, so the story cannot be advanced past a half-shown line, and the editor and
// screenshot buttons stay off (NodeParser::customizationAllowedText).
class SpeechTextController : public engine::Behaviour {
public:
    // Seconds between two words.
    static constexpr double wordSeconds = 0.02;

    // What the scene builder sets.
    struct Fields {
        engine::Ref<engine::Text> textField;
        // The full-screen image that takes the reader's taps.
        engine::Ref<engine::Image> inputZone;
    };

    SpeechTextController(engine::GameObject& owner, Fields fields);

    // Builds the dialog box under the parent (the chapter interface) on the portrait canvas: the dialog
    // visuals with the five text-box anchors (narrator, main character speaking and thinking, non-player
    // character speaking and thinking; all hidden), the name label and the typed text, and fills their
    // references in the scene references. inputZone is the chapter's tap zone.
    static SpeechTextController& Create(engine::GameObject& parent, engine::Ref<engine::Image> inputZone,
                                        ParseEntry& references);

    // Shows the line whole when isShort, else types it. A line still being typed is cut off first.
    void StartSpeech(std::string text, bool isShort);
    // Sets the label's text.
    static void SetText(const std::string& text, engine::Text& label);

    bool IsTyping() const { return _typing; }

    // A typing cut off by the box going away gives the taps and the editor back.
    void OnDisable() override;

    // The pieces a line is typed in: split at every space, empty pieces (from double spaces) included.
    static std::vector<std::string> SplitWords(std::string_view line);

private:
    // Ends a typing in progress: the tap zone takes taps again and the editor is allowed.
    void FinishTyping();
    void SetTapsAllowed(bool allowed) const;

    Fields _fields;
    bool _typing = false;
};

} // namespace varmo
