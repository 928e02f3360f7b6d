/*
 * Checks how runs of text are laid out into lines, by comparing the layout with widths and line
 * heights measured directly from the same fonts. The fixture parses a text into runs, lays them
 * out at a wrap width and offers the measuring helpers. No pixel width of a word is written down,
 * so the tests hold for whichever font is found. Several tests join the lines again to show that
 * nothing is lost at a break.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/RichTextParser.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8Text.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::FontStyle;
using engine::TextLayout;

// A whole number, so the casts to int below ask for the very same pixel size.
constexpr float size = 36.0f;

// A line is cut into segments where the look changes; joining them gives back its text.
std::string LineText(const TextLayout::Line& line) {
    std::string text;
    for (const TextLayout::Segment& segment : line.segments) {
        text += segment.text;
    }
    return text;
}

std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

// Layout keeps the parsed runs in a member so that they outlive the call, and each call replaces
// them. The tests therefore finish reading one layout before they make the next.
class TextLayoutTest : public ::testing::Test {
protected:
    TextLayout Layout(const std::string& text, int wrapWidth) {
        runs = engine::RichTextParser::Parse(text, FontStyle::Regular, size, nullptr);
        return TextLayout(runs, fonts, 1.0f, wrapWidth);
    }
    int Width(const std::string& text) {
        return fonts.Get(FontStyle::Regular, static_cast<int>(size)).Width(text);
    }
    int LineSkip() { return fonts.Get(FontStyle::Regular, static_cast<int>(size)).LineSkip(); }

    // The shared shaper's own fonts, so widths measured here can be compared exactly with what its
    // Measure returns.
    engine::FontLibrary& fonts = engine::TextShaper::Shared().Fonts();
    std::vector<engine::TextRun> runs;
};

TEST_F(TextLayoutTest, WrapsCyrillicGreedilyAtSpaces) {
    const std::string text = "Съешь же ещё этих мягких французских булок, да выпей же чаю";
    const int wrapWidth = 400;
    TextLayout layout = Layout(text, wrapWidth);
    const auto& lines = layout.Lines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::string line = LineText(lines[index]);
        EXPECT_LE(lines[index].width, wrapWidth) << line;
        // The width matches the visible text alone, so the space at a break does not count towards
        // it.
        EXPECT_EQ(lines[index].width, Width(line)) << line;
        EXPECT_NE(line.front(), ' ');
        EXPECT_NE(line.back(), ' ');
        // Each break takes up one space, so putting one back between lines must restore the text.
        joined += (index == 0 ? "" : " ") + line;
        if (index + 1 < lines.size()) {
            // Greedy: the next line's first word would not have fitted on this one.
            EXPECT_GT(Width(line + " " + Words(LineText(lines[index + 1])).front()), wrapWidth) << line;
        }
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(layout.Height(), static_cast<int>(lines.size()) * LineSkip());
    // Spaces taken up by breaks still count as characters, so the total is that of the whole
    // source.
    EXPECT_EQ(layout.CharacterCount(), engine::Utf8Text::CharacterCount(text));
}

TEST_F(TextLayoutTest, MeasuredHeightCountsTheWrappedLines) {
    engine::TextSettings settings;
    settings.text = "Привет, мир! Это проверка переноса строк";
    settings.fontSize = size;
    engine::Vector2 wide = engine::TextShaper::Shared().Measure(settings, 5000.0f);
    engine::Vector2 narrow = engine::TextShaper::Shared().Measure(settings, 300.0f);
    std::size_t lines = Layout(settings.text, 300).Lines().size();
    // At 5000 pixels the text fits on one line, so its size is one line height by its full width.
    EXPECT_EQ(wide.y, static_cast<float>(LineSkip()));
    EXPECT_EQ(wide.x, static_cast<float>(Width(settings.text)));
    EXPECT_EQ(narrow.y, static_cast<float>(lines * LineSkip()));
    EXPECT_LE(narrow.x, 300.0f);
    // With wrapping off the width limit has no effect, so 300 gives the same size as 5000 did.
    settings.wrapping = false;
    EXPECT_EQ(engine::TextShaper::Shared().Measure(settings, 300.0f), wide);
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanTheLineBetweenCharacters) {
    const std::string word = "Достопримечательность";
    TextLayout layout = Layout(word, 150);
    ASSERT_GT(layout.Lines().size(), 1u);
    std::string joined;
    for (const auto& line : layout.Lines()) {
        EXPECT_LE(line.width, 150);
        joined += LineText(line);
    }
    EXPECT_EQ(joined, word);
    // However narrow the line, each holds a character.
    EXPECT_EQ(Layout("Ёж", 1).Lines().size(), 2u);
}

// A pasted run without spaces: every line fits, no character is lost or doubled, and the lines' character
// ranges follow on from each other (the reveal of a typed line counts by them).
TEST_F(TextLayoutTest, AVeryLongWordBreaksIntoLinesThatEachFit) {
    std::string word;
    for (int i = 0; i < 4000; ++i) {
        // Every third character takes two bytes and the others one: 1334 and 2666 of them, 5334
        // bytes in all. Counting bytes instead of characters would miss the 4000 checked below.
        word += i % 3 == 0 ? "Ж" : "w";
    }
    TextLayout layout = Layout(word, 300);
    std::string joined;
    int nextCharacter = 0;
    for (const auto& line : layout.Lines()) {
        EXPECT_LE(line.width, 300);
        for (const auto& segment : line.segments) {
            EXPECT_EQ(segment.firstCharacter, nextCharacter);
            nextCharacter += segment.characterCount;
        }
        joined += LineText(line);
    }
    EXPECT_EQ(joined, word);
    EXPECT_EQ(nextCharacter, 4000);
    EXPECT_GT(layout.Lines().size(), 10u);
}


TEST_F(TextLayoutTest, NewlinesStartLinesAndEmptyLinesKeepTheirHeight) {
    // Three newlines make four lines: "one", an empty one, "three" and another empty one after the
    // last newline. An empty text has no lines at all and so no height. A wrap width of -1 turns
    // wrapping off.
    TextLayout layout = Layout("one\n\nthree\n", -1);
    ASSERT_EQ(layout.Lines().size(), 4u);
    EXPECT_EQ(LineText(layout.Lines()[0]), "one");
    EXPECT_TRUE(layout.Lines()[1].segments.empty());
    EXPECT_EQ(LineText(layout.Lines()[2]), "three");
    EXPECT_EQ(layout.Height(), 4 * LineSkip());
    EXPECT_EQ(Layout("", -1).Lines().size(), 0u);
    EXPECT_EQ(Layout("", -1).Height(), 0);
}

TEST_F(TextLayoutTest, WithoutWrappingALineRunsOn) {
    TextLayout layout = Layout("a long line that would wrap", -1);
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Width(), Width("a long line that would wrap"));
}

TEST_F(TextLayoutTest, LooksChangeWithinAWordWithoutBreakingIt) {
    TextLayout layout = Layout("<b>Bold</b>face and more words here", 300);
    const auto& first = layout.Lines().front();
    ASSERT_GE(first.segments.size(), 2u);
    EXPECT_EQ(first.segments[0].text, "Bold");
    // Searching backwards from position 0 tests for a prefix. The words after "face" share its
    // look, so the segment may go on past it.
    EXPECT_EQ(first.segments[1].text.rfind("face", 0), 0u);
    // The second segment starts right where the first ends, and its first character is number 4,
    // after the four of "Bold".
    EXPECT_EQ(first.segments[1].x, first.segments[0].width);
    EXPECT_EQ(first.segments[1].firstCharacter, 4);
}

} // namespace
