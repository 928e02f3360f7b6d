/*
 * Defines the numbered set of character faces and the table that ties each number to its content
 * name. Content may give either form, so the numbers and the spellings are both part of the data
 * format. EnumValueName walks the same table in the other direction, from value to name, and finds
 * it through the overload chosen by the enum-typed argument, whose value is ignored.
 */
#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The faces a character can show; each skin variant carries one sprite per value.
enum class EmotionEnum {
    // Zero is also what EmotionEnum{} yields and the default type of an Emotion. The numbers run
    // without gaps from 0 to 32, so a new face belongs at the end: inserting one in the middle and
    // renumbering would change the meaning of numbers already written in content.
    Normal = 0,
    Smile = 1,
    Sad = 2,
    Surprise = 3,
    Displeased = 4,
    Embarrassment = 5,
    Awkward = 6,
    Angry = 7,
    Cry = 8,
    Laugh = 9,
    WideSmile = 10,
    Fear = 11,
    Flirt = 12,
    Contempt = 13,
    HaughtySmile = 14,
    Delight = 15,
    Gloat = 16,
    Passion = 17,
    FakeSmile = 18,
    EvilSmile = 19,
    Disbelief = 20,
    Doubt = 21,
    Thoughtfulness = 22,
    Determination = 23,
    Boredom = 24,
    TearsSmile = 25,
    Crazy = 26,
    Sleep = 27,
    Drunk = 28,
    Grin = 29,
    Disgust = 30,
    Regret = 31,
    Audacity = 32
};

// The names content may use for EmotionEnum values.
constexpr std::array<EnumName<EmotionEnum>, 33> EnumNames(EmotionEnum) {
    // The array size must grow with the enum. With 33 declared and only 32 rows given, the last
    // row would be Normal with an empty name, and EnumValueName would return "unknown" for the
    // value left out; a 34th row would not compile.
    return {{
        {EmotionEnum::Normal, "Normal"},
        {EmotionEnum::Smile, "Smile"},
        {EmotionEnum::Sad, "Sad"},
        {EmotionEnum::Surprise, "Surprise"},
        {EmotionEnum::Displeased, "Displeased"},
        {EmotionEnum::Embarrassment, "Embarrassment"},
        {EmotionEnum::Awkward, "Awkward"},
        {EmotionEnum::Angry, "Angry"},
        {EmotionEnum::Cry, "Cry"},
        {EmotionEnum::Laugh, "Laugh"},
        {EmotionEnum::WideSmile, "WideSmile"},
        {EmotionEnum::Fear, "Fear"},
        {EmotionEnum::Flirt, "Flirt"},
        {EmotionEnum::Contempt, "Contempt"},
        {EmotionEnum::HaughtySmile, "HaughtySmile"},
        {EmotionEnum::Delight, "Delight"},
        {EmotionEnum::Gloat, "Gloat"},
        {EmotionEnum::Passion, "Passion"},
        {EmotionEnum::FakeSmile, "FakeSmile"},
        {EmotionEnum::EvilSmile, "EvilSmile"},
        {EmotionEnum::Disbelief, "Disbelief"},
        {EmotionEnum::Doubt, "Doubt"},
        {EmotionEnum::Thoughtfulness, "Thoughtfulness"},
        {EmotionEnum::Determination, "Determination"},
        {EmotionEnum::Boredom, "Boredom"},
        {EmotionEnum::TearsSmile, "TearsSmile"},
        {EmotionEnum::Crazy, "Crazy"},
        {EmotionEnum::Sleep, "Sleep"},
        {EmotionEnum::Drunk, "Drunk"},
        {EmotionEnum::Grin, "Grin"},
        {EmotionEnum::Disgust, "Disgust"},
        {EmotionEnum::Regret, "Regret"},
        {EmotionEnum::Audacity, "Audacity"},
    }};
}

} // namespace varmo
