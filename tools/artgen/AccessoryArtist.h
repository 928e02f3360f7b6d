#pragma once

#include "Accessory.h"
#include "Canvas.h"
#include "Figure.h"

// Draws an accessory on its own layer of the character canvas, and the small shop picture made from it.
class AccessoryArtist {
public:
    static void Draw(Canvas& layer, const Figure& figure, Accessory accessory);
    // The accessory cropped from its layer and fitted into a square picture of the given size.
    static Canvas ShopPicture(const Canvas& layer, int size);
};
