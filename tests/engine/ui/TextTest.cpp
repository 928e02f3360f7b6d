/*
 * Checks what a label draws, measures and counts, and when it has its text shaped again. The
 * fixture sets up a 600 × 200 label at font size 36, and its helpers turn a draw list into a width
 * that can be compared with the font's own. The shaper is shared by the whole process, so tests
 * compare its counter with an earlier reading, and the test that swaps the font restores it.
 */
#include "engine/ui/Text.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::Color;
using engine::DrawList;
using engine::Text;
using engine::TextShaper;

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Canvas& canvas = engine::Canvas::Create("Canvas");
        engine::RectTransform& rect = engine::RectTransform::Create("Label", canvas.gameObject());
        rect.SetSize({600.0f, 200.0f});
        label = &rect.gameObject().AddComponent<Text>();
        label->SetFontSize(36.0f);
    }

    // Fills a new list on every call, so vertices from an earlier draw never count towards a later
    // one.
    DrawList Drawn() {
        DrawList list;
        label->Populate(list, 1.0f);
        return list;
    }

    // The horizontal extent of everything drawn.
    float DrawnWidth() {
        DrawList list = Drawn();
        // An empty list has no least or most vertex, and reading through the end iterator would be
        // undefined.
        if (list.Vertices().empty()) {
            return 0.0f;
        }
        auto [least, most] =
            std::minmax_element(list.Vertices().begin(), list.Vertices().end(),
                                [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        return most->position.x - least->position.x;
    }

    // The 36 must match the size given to the label in SetUp, or the drawn and expected widths
    // differ for that reason alone.
    float FontWidth(std::string_view text) {
        return static_cast<float>(
            TextShaper::Shared().Fonts().Get(engine::FontStyle::Regular, 36).Width(text));
    }

    engine::Application app;
    Text* label = nullptr;
};

TEST_F(TextTest, VisibleCharactersShowWholeCharactersOnly) {
    const std::string text = "Привет, мир";
    label->SetText(text);
    // The nine Cyrillic letters take two bytes each, so these 11 characters fill 20 bytes; a limit
    // counted in bytes would cut through a letter.
    int count = engine::Utf8Text::CharacterCount(text);
    ASSERT_EQ(label->CharacterCount(), count);
    for (int visible = 1; visible <= count; ++visible) {
        label->SetMaxVisibleCharacters(visible);
        EXPECT_FLOAT_EQ(DrawnWidth(), FontWidth(engine::Utf8Text::Prefix(text, visible))) << visible;
    }
    // Zero shows nothing, while -1 lifts the limit.
    label->SetMaxVisibleCharacters(0);
    EXPECT_TRUE(Drawn().Vertices().empty());
    label->SetMaxVisibleCharacters(-1);
    EXPECT_FLOAT_EQ(DrawnWidth(), FontWidth(text));
}

TEST_F(TextTest, ColourOpacityAndVisibleCountReshapeNothing) {
    label->SetText("Steady label");
    // Shapes the text once before the counter is read, so the first draw is not taken for a
    // reshape.
    Drawn();
    std::uint64_t shaped = TextShaper::Shared().ShapeCount();
    label->SetColor(Color(1, 0, 0, 1));
    label->SetMaxVisibleCharacters(3);
    label->SetAlpha(0.5f);
    for (int frame = 0; frame < 5; ++frame) {
        Drawn();
    }
    EXPECT_EQ(TextShaper::Shared().ShapeCount(), shaped);
    EXPECT_EQ(Drawn().Vertices().front().color, Color(1, 0, 0, 0.5f));
    label->SetText("Changed label");
    Drawn();
    Drawn();
    // Two draws of the new text add one shaping: the second reuses the result of the first.
    EXPECT_EQ(TextShaper::Shared().ShapeCount(), shaped + 1);
}

TEST_F(TextTest, ColourTagsKeepTheirColourAndTakeTheOpacity) {
    label->SetText("a<color=#00FF00>b</color>");
    label->SetColor(Color(0, 0, 1, 0.5f));
    DrawList list = Drawn();
    // The tags draw nothing: two letters of four vertices each make 8, and the second letter
    // starts at index 4.
    ASSERT_EQ(list.Vertices().size(), 8u);
    EXPECT_EQ(list.Vertices()[0].color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(list.Vertices()[4].color, Color(1, 1, 1, 0.5f));
}

TEST_F(TextTest, PreferredSizesAreOneLineWideAndWrappedHigh) {
    const std::string text = "Широкая строка, которая не помещается в узкую рамку";
    label->SetText(text);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), FontWidth(text));
    engine::TextSettings settings;
    settings.text = text;
    settings.fontSize = 36.0f;
    // 600 is the label's own width, so this is the height its preferred height must match; 10000
    // is wide enough for a single line.
    float wrapped = TextShaper::Shared().Measure(settings, 600.0f).y;
    float oneLine = TextShaper::Shared().Measure(settings, 10000.0f).y;
    // Makes sure the text does wrap at 600, as otherwise the two height checks below could not
    // tell the widths apart.
    EXPECT_GT(wrapped, oneLine);
    EXPECT_FLOAT_EQ(label->PreferredHeight(), wrapped);
    // The width passed in counts here, not the label's rect.
    EXPECT_FLOAT_EQ(label->MeasureHeight(10000.0f).preferred, oneLine);
}

TEST_F(TextTest, AutoSizeShrinksToTheRect) {
    label->SetText("A long sentence that will not fit at the largest size in this small rect");
    label->SetAutoSize(true, 10.0f, 120.0f);
    float resolved = label->ResolvedFontSize();
    // The size must be strictly below the upper limit, which shows that the text really had to
    // shrink.
    EXPECT_LT(resolved, 120.0f);
    EXPECT_GE(resolved, 10.0f);
    // Only the rect changes; the next query must resolve the size again for the larger space.
    label->rectTransform().SetSize({1000.0f, 600.0f});
    EXPECT_GT(label->ResolvedFontSize(), resolved);
}

TEST_F(TextTest, RichTextCanBeTurnedOff) {
    label->SetText("<b>x</b>");
    EXPECT_EQ(label->CharacterCount(), 1);
    label->SetRichText(false);
    // With rich text off the tags count as plain characters: 3 + 1 + 4.
    EXPECT_EQ(label->CharacterCount(), 8);
}

TEST_F(TextTest, WithoutItsFontALabelStaysEmptyAndSaysWhy) {
    engine::FontLibrary& fonts = TextShaper::Shared().Fonts();
    // Puts the found font back whatever happens, for the tests that follow.
    struct Restore {
        engine::FontLibrary& fonts;
        // A copy of the path, taken before the font file is replaced below.
        std::string file;
        // The cache is cleared after the path is put back, so no result shaped without the font
        // reaches a later test.
        ~Restore() {
            fonts.SetFontFile(engine::FontStyle::Regular, file);
            TextShaper::Shared().ClearCache();
        }
    } restore{fonts, fonts.FontFile(engine::FontStyle::Regular)};
    fonts.SetFontFile(engine::FontStyle::Regular, "/nonexistent/font.ttf");
    // Drops what was shaped with the found font, so the label has to be shaped with the missing
    // one.
    TextShaper::Shared().ClearCache();
    // Must exist before the draw below, since that is when the error is logged.
    engine::LogCapture log;
    label->SetText("unseen");
    EXPECT_TRUE(Drawn().Vertices().empty());
    EXPECT_EQ(label->CharacterCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be shaped"));
}

} // namespace
