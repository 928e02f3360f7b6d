/*
 * Checks how a font library leads from a style to a file and on to a face of a given pixel size.
 * The fonts are whichever the library finds on the machine, so widths are compared with each other
 * and not with fixed numbers.
 */
#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using engine::FontLibrary;
using engine::FontStyle;

TEST(FontLibraryTest, FindsTheFacesOfEveryStyle) {
    FontLibrary fonts;
    for (FontStyle style : {FontStyle::Regular, FontStyle::Bold, FontStyle::Italic, FontStyle::BoldItalic}) {
        EXPECT_TRUE(std::filesystem::exists(fonts.FontFile(style)));
        const engine::Font& face = fonts.Get(style, 40);
        EXPECT_EQ(face.PixelSize(), 40);
        EXPECT_GT(face.Width("Ёлка"), 0);
        EXPECT_GE(face.LineSkip(), face.Ascent());
    }
    EXPECT_GT(fonts.Get(FontStyle::Bold, 40).Width("Ширина"),
              fonts.Get(FontStyle::Regular, 40).Width("Ширина"));
    // Equal addresses show that a face is kept and handed out again, not loaded for each call.
    EXPECT_EQ(&fonts.Get(FontStyle::Regular, 40), &fonts.Get(FontStyle::Regular, 40));
}

TEST(FontLibraryTest, ASetFileReplacesTheFoundOne) {
    FontLibrary fonts;
    std::string regular = fonts.FontFile(FontStyle::Regular);
    int regularWidth = fonts.Get(FontStyle::Regular, 30).Width("same face");
    fonts.SetFontFile(FontStyle::Bold, regular);
    EXPECT_EQ(fonts.FontFile(FontStyle::Bold), regular);
    EXPECT_EQ(fonts.Get(FontStyle::Bold, 30).Width("same face"), regularWidth);
    // Setting a bad path must not throw; the error comes when a face is asked for.
    fonts.SetFontFile(FontStyle::Italic, "/nonexistent/font.ttf");
    EXPECT_THROW(fonts.Get(FontStyle::Italic, 30), std::runtime_error);
}

} // namespace
