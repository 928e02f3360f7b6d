/*
 * Renders short texts through the one shared shaper and checks the geometry, line counts, font
 * sizes, caching and pixels of the result. A test fills a TextSettings with Settings, changes a
 * few fields and hands it to Render or Measure; Bounds then reduces the rendered pieces to one
 * rectangle. The shaper outlives the single test, so its cache and shape counter carry over and a
 * count is compared with a reading taken beforehand. Expected positions come from Measure where
 * they depend on the font.
 */
#include "engine/text/TextShaper.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using engine::HorizontalAlignment;
using engine::RenderedText;
using engine::TextOverflow;
using engine::TextSettings;
using engine::TextShaper;
using engine::VerticalAlignment;

// Fields not set here keep their defaults, and tests lean on them: the overflow test expects text
// to wrap and to run past its box without asking for either.
TextSettings Settings(std::string text, float width, float height) {
    TextSettings settings;
    settings.text = std::move(text);
    settings.fontSize = 36.0f;
    settings.boxSize = {width, height};
    return settings;
}

// The union of the pieces' areas, with y growing upwards. With no pieces the starting values
// remain and the width and height come out as -2e9, so a comparison needs at least one piece.
engine::Rect Bounds(const RenderedText& rendered) {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (const auto& piece : rendered.pieces) {
        left = std::min(left, piece.area.x);
        bottom = std::min(bottom, piece.area.y);
        right = std::max(right, piece.area.XMax());
        top = std::max(top, piece.area.YMax());
    }
    return {left, bottom, right - left, top - bottom};
}

TEST(TextShaperTest, AlignsTheTextInItsBox) {
    TextShaper& shaper = TextShaper::Shared();
    TextSettings settings = Settings("Hi there", 400.0f, 200.0f);
    // The measured height stands for one line, which holds as long as the text fits on a single
    // line in 400 units.
    float lineHeight = shaper.Measure(settings, 400.0f).y;
    float width = shaper.Measure(settings, 400.0f).x;
    struct Case {
        HorizontalAlignment horizontal;
        VerticalAlignment vertical;
        float left;
        float top;
    };
    // The lower edge of the box is y = 0, so text at the top ends at 200 and text at the bottom
    // ends at one line height. A measured width of 120 would give left edges of 0, 140 and 280.
    const Case cases[] = {
        {HorizontalAlignment::Left, VerticalAlignment::Top, 0.0f, 200.0f},
        {HorizontalAlignment::Center, VerticalAlignment::Middle, (400.0f - width) / 2,
         100.0f + lineHeight / 2},
        {HorizontalAlignment::Right, VerticalAlignment::Bottom, 400.0f - width, lineHeight},
    };
    for (const Case& item : cases) {
        settings.horizontalAlignment = item.horizontal;
        settings.verticalAlignment = item.vertical;
        engine::Rect bounds = Bounds(*shaper.Render(settings));
        EXPECT_FLOAT_EQ(bounds.x, item.left);
        EXPECT_FLOAT_EQ(bounds.width, width);
        EXPECT_NEAR(bounds.YMax(), item.top, 0.5f);
    }
}

TEST(TextShaperTest, TruncateDropsLinesThatDoNotFitWhileOverflowKeepsThem) {
    TextShaper& shaper = TextShaper::Shared();
    TextSettings settings = Settings("one two three four five six seven eight nine ten", 150.0f, 0.0f);
    float lineHeight = shaper.Measure(Settings("one", 150.0f, 0.0f), 150.0f).y;
    // Room for two and a half lines: the third line fits only in part, so truncation has to drop
    // it whole and keep 2.
    settings.boxSize.y = lineHeight * 2.5f;
    std::shared_ptr<const RenderedText> overflowing = shaper.Render(settings);
    settings.overflow = TextOverflow::Truncate;
    std::shared_ptr<const RenderedText> truncated = shaper.Render(settings);
    EXPECT_GT(overflowing->lineCount, 3);
    EXPECT_EQ(truncated->lineCount, 2);
    // Truncation changes what is drawn, not the reported content size, which still covers the full
    // text.
    EXPECT_EQ(truncated->contentSize, overflowing->contentSize);
    EXPECT_GE(Bounds(*truncated).y, 0.0f);
    // The surplus lines hang below the box, past its lower edge at y = 0.
    EXPECT_LT(Bounds(*overflowing).y, 0.0f);
}

TEST(TextShaperTest, TruncateWithoutWrappingCutsTheSides) {
    TextSettings settings = Settings("a line far too long for its box", 120.0f, 100.0f);
    settings.wrapping = false;
    settings.overflow = TextOverflow::Truncate;
    settings.horizontalAlignment = HorizontalAlignment::Center;
    engine::Rect bounds = Bounds(*TextShaper::Shared().Render(settings));
    // Centred text that is too wide sticks out on both sides: at a width of 500 it would run from
    // -190 to 310. Both ends must be cut back to the box, 0 to 120.
    EXPECT_FLOAT_EQ(bounds.x, 0.0f);
    EXPECT_FLOAT_EQ(bounds.XMax(), 120.0f);
}

TEST(TextShaperTest, AutoSizePicksTheLargestSizeThatFits) {
    TextShaper& shaper = TextShaper::Shared();
    TextSettings settings = Settings("Auto-sized words that must fit inside", 300.0f, 90.0f);
    settings.autoSize = true;
    settings.minimumFontSize = 8.0f;
    settings.maximumFontSize = 80.0f;
    float chosen = shaper.Render(settings)->fontSize;
    // The size must lie strictly between the limits; a clamped size would say nothing about the
    // search that the next checks examine.
    ASSERT_GT(chosen, 8.0f);
    ASSERT_LT(chosen, 80.0f);
    // Measures a copy at a given size, so the settings used for rendering stay as they are.
    // Auto-sizing is still on in the copy, so this relies on Measure using fontSize as given.
    auto fits = [&](float fontSize) {
        TextSettings sized = settings;
        sized.fontSize = fontSize;
        engine::Vector2 measured = shaper.Measure(sized, 300.0f);
        return measured.x <= 300.0f && measured.y <= 90.0f;
    };
    EXPECT_TRUE(fits(chosen));
    // Together with the check above this brackets the answer: the chosen size fits and one unit
    // more does not.
    EXPECT_FALSE(fits(chosen + 1.0f));
    // Now the two limits. A short text in a roomy box stops at the maximum, and 400 wide letters
    // in a box 5 high stay at the minimum although even that does not fit.
    settings.text = "Hi";
    settings.boxSize.y = 200.0f;
    EXPECT_EQ(shaper.Render(settings)->fontSize, 80.0f);
    settings.text = std::string(400, 'W');
    settings.boxSize.y = 5.0f;
    EXPECT_EQ(shaper.Render(settings)->fontSize, 8.0f);
}

TEST(TextShaperTest, ShapesEachSettingOnceAndSharesTheResult) {
    TextShaper& shaper = TextShaper::Shared();
    TextSettings settings = Settings("cached once", 300.0f, 50.0f);
    // The text and settings must be ones that no earlier test has rendered, or the first Render
    // would come from the cache and the count would not rise.
    std::uint64_t before = shaper.ShapeCount();
    std::shared_ptr<const RenderedText> first = shaper.Render(settings);
    std::shared_ptr<const RenderedText> second = shaper.Render(settings);
    // Compares pointers: the second call must return the same object, not an equal one.
    EXPECT_EQ(first, second);
    EXPECT_EQ(shaper.ShapeCount(), before + 1);
    // One unit of box width is enough to count as a different setting and be shaped anew.
    settings.boxSize.x = 301.0f;
    EXPECT_NE(shaper.Render(settings), first);
    EXPECT_EQ(shaper.ShapeCount(), before + 2);
}

TEST(TextShaperTest, ColourTagsAreDrawnInTheirColourAndLeftUntinted) {
    TextSettings settings = Settings("plain <color=#FF0000>red</color>", 600.0f, 60.0f);
    std::shared_ptr<const RenderedText> rendered = TextShaper::Shared().Render(settings);
    ASSERT_EQ(rendered->pieces.size(), 2u);
    const auto& plain = rendered->pieces[0];
    const auto& red = rendered->pieces[1];
    EXPECT_TRUE(plain.tinted);
    EXPECT_FALSE(red.tinted);
    // Positions count visible characters and skip the tags: "red" follows the six characters of
    // "plain ", although it starts at byte 21 of the source text.
    EXPECT_EQ(red.firstCharacter, 6);
    EXPECT_EQ(red.characterCount, 3);
    const engine::Texture& texture = *rendered->texture;
    // Looks for one matching pixel in the columns a piece covers, over the full height of the
    // texture. Ignoring the rows works only because both pieces stand on the same line.
    auto inkIn = [&](const engine::RenderedText::Piece& piece, auto isInk) {
        int left = static_cast<int>(piece.uv.x * texture.Width());
        int right = static_cast<int>(piece.uv.XMax() * texture.Width());
        for (int y = 0; y < texture.Height(); ++y) {
            for (int x = left; x < right; ++x) {
                if (isInk(texture.PixelAt(x, y))) {
                    return true;
                }
            }
        }
        return false;
    };
    auto white = [](engine::Color pixel) { return pixel.a > 0.9f && pixel.r > 0.9f && pixel.g > 0.9f; };
    auto redInk = [](engine::Color pixel) { return pixel.a > 0.9f && pixel.r > 0.9f && pixel.g < 0.1f; };
    // The tinted piece is expected as white ink, while the tagged piece carries its red in the
    // pixels themselves.
    EXPECT_TRUE(inkIn(plain, white));
    EXPECT_FALSE(inkIn(plain, redInk));
    EXPECT_TRUE(inkIn(red, redInk));
}

TEST(TextShaperTest, InlineSpritesStandOnTheLineAndCountAsOneCharacter) {
    auto atlas = std::make_shared<engine::SpriteAtlas>();
    atlas->Add(engine::Sprite::FromTexture(engine::Texture::Solid(40, 20, engine::Color::White(), "wide")));
    TextSettings settings = Settings("a<sprite=0>b", 600.0f, 60.0f);
    settings.spriteAtlas = atlas;
    std::shared_ptr<const RenderedText> rendered = TextShaper::Shared().Render(settings);
    ASSERT_EQ(rendered->pieces.size(), 3u);
    const auto& sprite = rendered->pieces[1];
    ASSERT_TRUE(sprite.sprite);
    EXPECT_FALSE(sprite.tinted);
    // The whole sprite tag takes one position: a is 0, the sprite 1 and b 2.
    EXPECT_EQ(sprite.firstCharacter, 1);
    EXPECT_EQ(rendered->pieces[2].firstCharacter, 2);
    EXPECT_EQ(rendered->characterCount, 3);
    // The sprite is 40 × 20, so its area must stay about twice as wide as it is high.
    EXPECT_NEAR(sprite.area.width, 2.0f * sprite.area.height, 1.0f);
    // The three pieces touch without a gap: each one starts where the one before it ends.
    EXPECT_FLOAT_EQ(sprite.area.x, rendered->pieces[0].area.XMax());
    EXPECT_FLOAT_EQ(rendered->pieces[2].area.x, sprite.area.XMax());
}

} // namespace

TEST(TextShaperTest, TextTooLargeForOneTextureKeepsTheLinesThatFit) {
    std::string line(400, 'W');
    std::string text;
    for (int i = 0; i < 80; ++i) {
        text += line + "\n";
    }
    TextSettings settings = Settings(text, 1080.0f, 1920.0f);
    // Without wrapping, each of the 80 lines keeps its 400 letters, which makes the text too large
    // for a single texture.
    settings.wrapping = false;
    std::shared_ptr<const RenderedText> rendered;
    // The assignment sits inside the assertion, so a throw ends the test before the empty pointer
    // is used.
    ASSERT_NO_THROW(rendered = TextShaper::Shared().Render(settings));
    ASSERT_NE(rendered->texture, nullptr);
    EXPECT_LE(rendered->texture->Pixels().size(), engine::Texture::maximumBytes);
    EXPECT_GT(rendered->lineCount, 0);
    EXPECT_LT(rendered->lineCount, 80);
}
