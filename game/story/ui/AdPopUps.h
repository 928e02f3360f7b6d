#pragma once

#include <memory>

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace varmo {

struct ParseEntry;

// The chapter screen's pop-ups of an ad break: the sponsors' thanks, with a button that goes on and one
// that plays the sponsors' video for the crystal bonus, and the ad error, which its OK button closes. Both
// start hidden; the ad break node shows them. The builder fills the references of the chapter scene.
class AdPopUps {
public:
    static constexpr const char* SponsorsName = "SponsorsThanksPopUp";
    static constexpr const char* ErrorName = "AdErrorPopUp";

    static void Build(engine::GameObject& canvas, ParseEntry& references,
                      std::shared_ptr<engine::Sprite> crystal);
};

} // namespace varmo
