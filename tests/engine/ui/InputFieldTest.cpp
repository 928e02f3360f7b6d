/*
 * Exercises a text input field both directly and through simulated input. A table of texts and
 * limits goes through SetText without a scene. The remaining tests build a framed field with its
 * text, placeholder and caret wired by hand, focus it by a tap or a call, and feed it queued text
 * and keys one frame at a time. The field's two events append to vectors in the fixture, so a test
 * can compare the whole history of edits as well as the final text.
 */
#include "engine/ui/InputField.h"

#include "UiTestScene.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::InputField;
using engine::Key;

// The limit counts UTF-16 units, not bytes or characters, and 0 means no limit. Through "ab😀c" the
// running length is 1, 2, 4, 5, so a limit of 3 keeps two units and a limit of 4 keeps the emoji.
struct LimitCase {
    const char* name;
    int limit;
    const char* text;
    const char* expected;
};

class CharacterLimit : public ::testing::TestWithParam<LimitCase> {};

// Cyrillic letters are one UTF-16 unit each, the emoji (U+1F600) two; a cut never halves the emoji.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterLimit,
                         ::testing::Values(LimitCase{"CyrillicCut", 5, "Привет", "Приве"},
                                           LimitCase{"CyrillicFits", 6, "Привет", "Привет"},
                                           LimitCase{"EmojiWouldBeHalved", 3, "ab😀c", "ab"},
                                           LimitCase{"EmojiFits", 4, "ab😀c", "ab😀"},
                                           LimitCase{"NoLimit", 0, "ab😀c", "ab😀c"},
                                           LimitCase{"MixedScripts", 4, "Я😀ё!", "Я😀ё"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(CharacterLimit, CutsToTheLimitInUtf16UnitsBetweenCharacters) {
    const LimitCase& c = GetParam();
    engine::Application app;
    auto& field = GameObject::Create("Field").AddComponent<InputField>();
    field.SetCharacterLimit(c.limit);
    field.SetText(c.text);
    EXPECT_EQ(field.text(), c.expected);
    // With a limit of 0 the whole text stays, five units for "ab😀c", so this bound would fail
    // there.
    if (c.limit > 0) {
        EXPECT_LE(InputField::Utf16Length(field.text()), c.limit);
    }
}

class InputFieldTest : public UiTestScene {
protected:
    InputFieldTest() {
        engine::Image& frame = AddImage("NameField", {0, 0}, {600, 100});
        field = &frame.gameObject().AddComponent<InputField>();
        GameObject& textObject = GameObject::Create("Text", &frame.gameObject());
        text = &textObject.AddComponent<engine::Text>();
        text->rectTransform().FillParent();
        // The text fills the frame, so it must not be a raycast target if taps are to land on the
        // frame that carries the field.
        text->SetRaycastTarget(false);
        auto& placeholder =
            GameObject::Create("Placeholder", &frame.gameObject()).AddComponent<engine::Text>();
        placeholder.SetText("Your name");
        placeholder.SetRaycastTarget(false);
        auto& caret = GameObject::Create("Caret", &textObject).AddComponent<engine::Image>();
        caret.rectTransform().SetSizeDelta({4, 0});
        field->SetTextComponent(text);
        field->SetPlaceholder(&placeholder);
        field->SetCaret(&caret);
        // Both subscriptions capture this and write to the vectors below, which is why the
        // destructor has to clear both.
        field->onValueChanged().Subscribe([this](const std::string& value) { values.push_back(value); });
        field->onEndEdit().Subscribe([this](const std::string& value) { ended.push_back(value); });
    }

    // The application outlives this fixture's records, and a focused field ends editing as it is destroyed.
    ~InputFieldTest() override {
        field->onValueChanged().Clear();
        field->onEndEdit().Clear();
    }

    // Queues the text before the keys and runs one frame for both. The field takes the text first:
    // "!" with Enter inserts the mark and then ends editing. Text that must follow a key therefore
    // needs a second call.
    void Type(const std::string& typed, std::vector<Key> keys = {}) {
        app.GetInput().QueueText(typed);
        for (Key key : keys) {
            app.GetInput().QueueKey(key);
        }
        app.RunFrames(1);
    }

    InputField* field;
    engine::Text* text;
    std::vector<std::string> values;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesTypingEditsAtTheCaretAndEnterEndsEditing) {
    Type("ignored while not focused");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->placeholder()->enabled());

    engine::ui::Tap(field->gameObject());
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(field->caret()->enabled());
    // The line break is dropped and does not end editing, as the edits that follow still arrive.
    Type("Мир\n");
    EXPECT_EQ(field->text(), "Мир");
    EXPECT_EQ(text->text(), "Мир");
    EXPECT_FALSE(field->placeholder()->enabled());

    // Backspace leaves "Ми" and Left puts the caret at 1, so "ё" lands between the letters and the
    // caret moves on to 2.
    Type("", {Key::Backspace, Key::Left});
    Type("ё");
    EXPECT_EQ(field->text(), "Мёи");
    EXPECT_EQ(field->caretPosition(), 2);
    // Delete removes the letter after the caret, here the first one, giving "ёи"; End then makes
    // "!" an append.
    Type("", {Key::Home, Key::Delete, Key::End});
    Type("!", {Key::Enter});
    EXPECT_EQ(field->text(), "ёи!");
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->caret()->enabled());
    // One entry for each change of the text; moving the caret adds none, and neither does the text
    // typed before focus.
    EXPECT_EQ(values, (std::vector<std::string>{"Мир", "Ми", "Мёи", "ёи", "ёи!"}));
    EXPECT_EQ(ended, std::vector<std::string>{"ёи!"});
}

TEST_F(InputFieldTest, TypingStopsAtTheLimitWithoutHalvingAnEmoji) {
    field->SetCharacterLimit(5);
    field->ActivateInputField();
    Type("Ивa");
    // "Ивa" takes 3 of the 5 units and the first emoji the other 2, so the second emoji is dropped
    // whole.
    Type("😀😀");
    EXPECT_EQ(field->text(), "Ивa😀");
    Type("b");
    EXPECT_EQ(field->text(), "Ивa😀");
    // One Backspace removes both units of the emoji, which leaves room for exactly "bc".
    Type("", {Key::Backspace});
    Type("bc");
    EXPECT_EQ(field->text(), "Ивabc");
}

TEST_F(InputFieldTest, TapElsewhereEndsEditingAndTheCaretFollowsTheText) {
    engine::Image& elsewhere = AddImage("Elsewhere", {0, 500}, {200, 200});
    engine::ui::Tap(field->gameObject());
    float emptyX = field->caret()->rectTransform().anchoredPosition().x;
    Type("Wide");
    float typedX = field->caret()->rectTransform().anchoredPosition().x;
    EXPECT_GT(typedX, emptyX);
    // Home brings the caret back to the start, so its position must equal the one measured in the
    // empty field.
    Type("", {Key::Home});
    EXPECT_EQ(field->caret()->rectTransform().anchoredPosition().x, emptyX);

    engine::ui::Tap(elsewhere.gameObject());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Wide"});
    // Text queued after focus is lost must leave the field as it was.
    Type("more");
    EXPECT_EQ(field->text(), "Wide");
}

TEST_F(InputFieldTest, FieldThatDoesNotTakeInputCannotBeFocused) {
    field->SetInteractable(false);
    engine::ui::Tap(field->gameObject());
    Type("x");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "");
}

} // namespace
