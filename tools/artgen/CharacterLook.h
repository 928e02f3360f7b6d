#pragma once

#include "Accessory.h"
#include "Canvas.h"
#include "Expression.h"
#include "Figure.h"
#include "Hairstyle.h"
#include "Outfit.h"

#include <optional>

// One complete look of a character: figure, skin, hair, clothes, accessory. It draws each layer on
// its own canvas and composes them in the order the stage stacks them, for previews, portraits and
// illustrations.
struct CharacterLook {
    Figure figure;
    Color skin;
    Hairstyle hairstyle = Hairstyle::Long;
    Color hairColor;
    Outfit outfit = Outfit::Casual;
    std::optional<Accessory> accessory;
    bool beard = false;

    Canvas HairBackLayer() const;
    Canvas SkinLayer() const;
    Canvas DressLayer() const;
    Canvas HairFrontLayer() const;
    Canvas FaceLayer(const Expression& expression) const;
    Canvas AccessoryLayer() const;
    // Everything but the face, in one picture: the body of a character drawn without a skin layer.
    Canvas WithoutFace() const;
    // Hair back, skin, dress, hair front, face and accessory, bottom to top.
    Canvas Compose(const Expression& expression) const;
};
