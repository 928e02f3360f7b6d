/*
 * Checks the rich text parser by flattening its runs into short strings, so that one table row
 * covers splitting, looks and order at once. Describe does the flattening, and the tables pair a
 * source with the lines it should give. The first table parses without an atlas and the second
 * with a small one of two sprites; the remaining tests cover the base style, escaping and text
 * taken without parsing. A rule runs through the tables: an opening tag that cannot be understood
 * stays in the text as typed.
 */
#include "engine/text/RichTextParser.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/Texture.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::FontStyle;
using engine::RichTextParser;
using engine::TextRun;

// One line per run: its look in brackets (b, i, colour, size when not the base 36), then its text or sprite.
std::vector<std::string> Describe(const std::vector<TextRun>& runs) {
    std::vector<std::string> lines;
    for (const TextRun& run : runs) {
        std::string look;
        if (engine::IsBold(run.style)) {
            look += "b";
        }
        if (engine::IsItalic(run.style)) {
            look += "i";
        }
        // A run without a colour of its own has none set, which differs from being white and
        // leaves the brackets without a colour.
        if (run.color) {
            char hex[16];
            // Adding 0.5 rounds to the nearest whole number before the cast cuts the fraction off.
            // Without it a channel read from 80, which is 128 of 255, could come back as 127.99
            // and print as 7F.
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X",
                          static_cast<int>(run.color->r * 255.0f + 0.5f),
                          static_cast<int>(run.color->g * 255.0f + 0.5f),
                          static_cast<int>(run.color->b * 255.0f + 0.5f),
                          static_cast<int>(run.color->a * 255.0f + 0.5f));
            look += (look.empty() ? "" : ",") + std::string(hex);
        }
        // The exact comparison works because 36 has an exact float form and the base size is
        // passed in as that same value. The 20 used for plain text differs, so it is printed.
        if (run.size != 36.0f) {
            look += (look.empty() ? "" : ",") + std::to_string(static_cast<int>(run.size));
        }
        std::string body = run.sprite ? "sprite:" + run.sprite->Name() : run.text;
        lines.push_back(look.empty() ? body : "[" + look + "]" + body);
    }
    return lines;
}

// Two sprites share one texture, side by side. The order of adding sets their indexes, heart 0 and
// crystal 1, on which the sprite table relies.
std::shared_ptr<engine::SpriteAtlas> EmojiAtlas() {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    auto texture = engine::Texture::Solid(64, 32, engine::Color::White());
    atlas->Add(std::make_shared<engine::Sprite>(texture, engine::Rect(0, 0, 32, 32),
                                                engine::Vector2{0.5f, 0.5f}, 100.0f, engine::SpriteBorder{},
                                                "heart"));
    atlas->Add(std::make_shared<engine::Sprite>(texture, engine::Rect(32, 0, 32, 32),
                                                engine::Vector2{0.5f, 0.5f}, 100.0f, engine::SpriteBorder{},
                                                "crystal"));
    return atlas;
}

// A source and the lines Describe should give for its runs, in order.
struct ParseCase {
    const char* source;
    std::vector<std::string> expected;
};

TEST(RichTextParserTest, ReadsTagsAndPassesTheRestThroughAsText) {
    // Some rows show rules that are easy to break. Closing tags need not nest: after
    // "<b><i>both</b>" the italic goes on alone. A closed colour gives way to the one around it. A
    // size of 50% is half of the base 36, so 18. Stray closing tags vanish and the text around
    // them joins into one run, while unknown tags and bad values stay as text. The byte FF cannot
    // occur in UTF-8 and turns into U+FFFD, the three bytes EF BF BD.
    const ParseCase cases[] = {
        {"plain words", {"plain words"}},
        {"<b>bold</b> normal", {"[b]bold", " normal"}},
        {"<b>a<i>b</i>c</b>", {"[b]a", "[bi]b", "[b]c"}},
        {"<B>upper</B>", {"[b]upper"}},
        {"<b><i>both</b>italic</i>", {"[bi]both", "[i]italic"}},
        {"<color=#FF0000>red</color>", {"[#FF0000FF]red"}},
        {"<color=\"#00FF0080\">half green</color>", {"[#00FF0080]half green"}},
        {"<color=#FF0000>r<color=#0000FF>b</color>r</color>",
         {"[#FF0000FF]r", "[#0000FFFF]b", "[#FF0000FF]r"}},
        {"<size=48>big</size>base", {"[48]big", "base"}},
        {"<size=50%>half", {"[18]half"}},
        {"<b>never closed", {"[b]never closed"}},
        {"stray</b> close</color>", {"stray close"}},
        {"<u>unknown</u> tags", {"<u>unknown</u> tags"}},
        {"<color=red>named</color>", {"<color=red>named"}},
        {"<size=big>x", {"<size=big>x"}},
        {"<b=1>valued bold", {"<b=1>valued bold"}},
        {"a < b > c", {"a < b > c"}},
        {"<<b>x>", {"<", "[b]x>"}},
        {"open <b", {"open <b"}},
        {"<noparse><b>as typed</b></noparse>", {"<b>as typed</b>"}},
        {"<b>Привет</b>, мир", {"[b]Привет", ", мир"}},
        {"broken \xFF byte", {"broken \xEF\xBF\xBD byte"}},
    };
    for (const ParseCase& item : cases) {
        EXPECT_EQ(Describe(RichTextParser::Parse(item.source, FontStyle::Regular, 36.0f, nullptr)),
                  item.expected)
            << item.source;
    }
}

TEST(RichTextParserTest, PlacesSpritesFromTheAtlasByIndexOrName) {
    auto atlas = EmojiAtlas();
    // The atlas holds indexes 0 and 1, so index 2 and an unknown name leave the tag as text. A
    // sprite splits the text around it into runs and takes on their style, as the bold row shows.
    const ParseCase cases[] = {
        {"<sprite=0> love", {"sprite:heart", " love"}},
        {"pay <sprite name=\"crystal\">", {"pay ", "sprite:crystal"}},
        {"<sprite name=crystal><sprite=1>", {"sprite:crystal", "sprite:crystal"}},
        {"<sprite index=0>", {"sprite:heart"}},
        {"<b>in <sprite=1> bold</b>", {"[b]in ", "[b]sprite:crystal", "[b] bold"}},
        {"<sprite=2> out of range", {"<sprite=2> out of range"}},
        {"<sprite name=\"missing\">", {"<sprite name=\"missing\">"}},
    };
    for (const ParseCase& item : cases) {
        EXPECT_EQ(Describe(RichTextParser::Parse(item.source, FontStyle::Regular, 36.0f, atlas.get())),
                  item.expected)
            << item.source;
    }
    // With no atlas even an index that would be valid stays as text.
    EXPECT_EQ(Describe(RichTextParser::Parse("<sprite=0>", FontStyle::Regular, 36.0f, nullptr)),
              std::vector<std::string>{"<sprite=0>"});
}

TEST(RichTextParserTest, BaseStyleCombinesWithTags) {
    // The tag adds to the base: bold with italic gives bold italic, and the base alone covers the
    // text before it.
    EXPECT_EQ(Describe(RichTextParser::Parse("a<i>b</i>", FontStyle::Bold, 36.0f, nullptr)),
              (std::vector<std::string>{"[b]a", "[bi]b"}));
}

TEST(RichTextParserTest, EscapedTextShowsAsTyped) {
    // The names try to break out of the escaping. The second closes a noparse section itself, and
    // the third would become a sprite, which is why the atlas is passed. Each must come back as a
    // single run with the words around it.
    for (const char* name : {"<b>Ann</b>", "</noparse><i>x", "<<sprite=0>>", "Мария <3"}) {
        std::string shown = "Hello, " + RichTextParser::Escape(name) + "!";
        EXPECT_EQ(Describe(RichTextParser::Parse(shown, FontStyle::Regular, 36.0f, EmojiAtlas().get())),
                  std::vector<std::string>{"Hello, " + std::string(name) + "!"})
            << name;
    }
}

TEST(RichTextParserTest, PlainKeepsTagsAsText) {
    // The given style and size still apply, hence the italic and 20 in brackets; only the tags go
    // unread.
    EXPECT_EQ(Describe(RichTextParser::Plain("<b>x</b>", FontStyle::Italic, 20.0f)),
              std::vector<std::string>{"[i,20]<b>x</b>"});
}

} // namespace
