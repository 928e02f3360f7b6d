#pragma once

#include "Canvas.h"
#include "Figure.h"

// Draws the skin layer of a character: head with ears and nose, neck, trunk and arms in one skin tone
// with soft shading, and plain underwear so that the body never shows bare when no dress is worn.
class BodyArtist {
public:
    static void Draw(Canvas& layer, const Figure& figure, Color skin);
};
