/*
 * Builds the two ad pop-ups under the canvas and stores pointers to them in the scene's
 * references. The sponsors' two buttons are stored as well, with no click bound here, whereas the
 * error pop-up gets a ready close button and needs no reference to it.
 */
#include "game/story/ui/AdPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/backend/AdBonus.h"
#include "game/story/ParseEntry.h"
#include "game/ui/MessagePopUp.h"

#include <string>

namespace varmo {

void AdPopUps::Build(engine::GameObject& canvas, ParseEntry& references,
                     std::shared_ptr<engine::Sprite> crystal) {
    // Read once, so the message and the button name the same number of crystals.
    const std::string bonus = std::to_string(AdBonus::Crystals());
    engine::GameObject& sponsors = MessagePopUp::Build(
        canvas, SponsorsName, 760.0f, "Thanks to our sponsors",
        "Our sponsors keep this story free. Watch their short video and get " + bonus + " crystals.",
        crystal);
    references.sponsorsThanksPopUp = &sponsors;
    // Placed one button step above the Continue button, which sits at the bottom position.
    references.sponsorBoosterButton =
        &MessagePopUp::AddButton(sponsors, "BoosterButton", "Watch video  +" + bonus,
                                 MessagePopUp::ButtonBottom + MessagePopUp::ButtonStep, true);
    references.sponsorThanksButton =
        &MessagePopUp::AddButton(sponsors, "ThanksButton", "Continue", MessagePopUp::ButtonBottom, false);

    engine::GameObject& error =
        MessagePopUp::Build(canvas, ErrorName, 620.0f, "The video is not available",
                            "We could not show the sponsors' video. Please try again later.", crystal);
    references.adErrorPopUp = &error;
    MessagePopUp::AddCloseButton(error, "OK");
}

} // namespace varmo
