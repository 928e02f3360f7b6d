#pragma once

// The clothes the generator can draw. The first six dress the main character (four everyday
// dresses, two event dresses); the rest dress the non-player characters.
enum class Outfit {
    Casual,
    SchoolUniform,
    SummerDress,
    Hoodie,
    BallGown,
    WinterCoat,
    Suit,
    LeatherJacket,
    Cardigan,
    Vest,
    Sweater,
};
