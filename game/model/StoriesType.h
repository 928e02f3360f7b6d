#pragma once

#include "game/model/EnumName.h"

#include <array>

namespace varmo {

// The kinds of story cards on the home screen; the gaps are kinds that are no longer used.
enum class StoriesType {
    Reward = 0,
    Lamp = 1,
    Statistics = 3,
    Publisher = 4,
    NewChapter = 5,
    Action = 6,
    NewItem = 7,
    EventOne = 8,
    EventTwo = 9,
    Social = 10,
    Update = 11,
    ComboAd = 13,
    CashbackEarn = 14,
    CashbackGet = 15,
    InterestingFact = 16,
    Quiz = 18,
    ArtProgress = 19
};

// The names content may use for StoriesType values.
constexpr std::array<EnumName<StoriesType>, 17> EnumNames(StoriesType) {
    return {{
        {StoriesType::Reward, "Reward"},
        {StoriesType::Lamp, "Lamp"},
        {StoriesType::Statistics, "Statistics"},
        {StoriesType::Publisher, "Publisher"},
        {StoriesType::NewChapter, "NewChapter"},
        {StoriesType::Action, "Action"},
        {StoriesType::NewItem, "NewItem"},
        {StoriesType::EventOne, "EventOne"},
        {StoriesType::EventTwo, "EventTwo"},
        {StoriesType::Social, "Social"},
        {StoriesType::Update, "Update"},
        {StoriesType::ComboAd, "ComboAd"},
        {StoriesType::CashbackEarn, "CashbackEarn"},
        {StoriesType::CashbackGet, "CashbackGet"},
        {StoriesType::InterestingFact, "InterestingFact"},
        {StoriesType::Quiz, "Quiz"},
        {StoriesType::ArtProgress, "ArtProgress"},
    }};
}

} // namespace varmo
