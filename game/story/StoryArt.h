#pragma once

#include <string>
#include <vector>

namespace varmo {

// The pictures of the "Story" scene's own interface (answer badges, effect fills, reaction icons and emoji).
// The chapter loader decodes them with the chapter's content, so the scene is built without waiting for a
// picture; the scene takes them from the chapter's decoded set.
struct StoryArt {
    static constexpr const char* Crystal = "IconCrystal";
    static constexpr const char* AdBadge = "IconAdBadge";
    static constexpr const char* Friendship = "IconFriendship";
    static constexpr const char* Love = "IconHeart";
    // The effect backgrounds by effect id: 0 black, 1 white.
    static constexpr const char* EffectBlack = "BgEffectBlack";
    static constexpr const char* EffectWhite = "BgEffectWhite";
    static constexpr const char* BackArrow = "IconBackArrow";
    static constexpr const char* InventoryButton = "IconBook";
    static constexpr const char* Lamp = "IconLamp";
    static constexpr const char* Close = "IconClose";
    static constexpr const char* Star = "IconStar";
    static constexpr const char* Hanger = "IconHanger";

    // The reaction strip's emoji, in ReactionIcon order.
    static const std::vector<std::string>& Emoji() {
        static const std::vector<std::string> keys{"IconEmojiSad",   "IconEmojiAngry", "IconEmojiDoubt",
                                                   "IconEmojiHappy", "IconEmojiLove",  "IconEmojiGratitude"};
        return keys;
    }

    static const std::vector<std::string>& Keys() {
        static const std::vector<std::string> keys = [] {
            std::vector<std::string> all{Crystal,     AdBadge,     Friendship, Love,
                                         EffectBlack, EffectWhite, BackArrow,  InventoryButton,
                                         Lamp,        Close,       Star,       Hanger};
            all.insert(all.end(), Emoji().begin(), Emoji().end());
            return all;
        }();
        return keys;
    }
};

} // namespace varmo
