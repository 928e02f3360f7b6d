#pragma once

// Accessories the generator can draw on any figure.
enum class Accessory {
    Glasses,
    Necklace,
    HairBow,
    // Jewelled crown for the hair, the event accessory.
    Tiara,
    Scarf,
};
