/*
 * Checks that counts and prefixes of UTF-8 text work in whole characters and that malformed bytes
 * are replaced by a valid character.
 */
#include "engine/text/Utf8Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utf8cpp/utf8.h>

namespace {

using engine::Utf8Text;

TEST(Utf8TextTest, CountsCharactersNotBytes) {
    EXPECT_EQ(Utf8Text::CharacterCount(""), 0);
    EXPECT_EQ(Utf8Text::CharacterCount("abc"), 3);
    EXPECT_EQ(Utf8Text::CharacterCount("Привет"), 6);
    // One, three and four bytes long: eight bytes, three characters.
    EXPECT_EQ(Utf8Text::CharacterCount("a€😀"), 3);
}

TEST(Utf8TextTest, PrefixesNeverCutACharacter) {
    const std::string text = "Ёж, café 😀 да";
    int count = Utf8Text::CharacterCount(text);
    // Starts below zero and ends past the text, so lengths out of range must clamp to nothing or
    // to the whole text.
    for (int characters = -1; characters <= count + 2; ++characters) {
        std::string_view prefix = Utf8Text::Prefix(text, characters);
        EXPECT_TRUE(utf8::is_valid(prefix.begin(), prefix.end())) << characters;
        EXPECT_EQ(Utf8Text::CharacterCount(prefix), std::clamp(characters, 0, count)) << characters;
        EXPECT_EQ(text.compare(0, prefix.size(), prefix), 0);
    }
    EXPECT_EQ(Utf8Text::Prefix("Привет", 2), "Пр");
}

TEST(Utf8TextTest, ReplacesMalformedSequences) {
    EXPECT_EQ(Utf8Text::Valid("ok"), "ok");
    EXPECT_EQ(Utf8Text::Valid("a\xD0"), "a\xEF\xBF\xBD");
    // C3 lacks its continuation byte and is replaced alone; 28 is a plain bracket and survives,
    // which makes two characters.
    EXPECT_EQ(Utf8Text::CharacterCount(Utf8Text::Valid("\xC3\x28")), 2);
}

} // namespace
