#pragma once

#include "Canvas.h"
#include "Random.h"

// Paints the book covers, each with its title's motif. The first season of a book shows the cover;
// later seasons show the same motif at another time of day or year.
class CoverPainter {
public:
    enum class Book { AmberGate, GreyTide, SilverOwl, QuietHeir, Almanac };

    static constexpr int Width = 600;
    static constexpr int Height = 900;

    // Season 0 is the cover itself.
    static Canvas Paint(Book book, int season);

private:
    static void AmberGate(Canvas& canvas, bool later);
    static void GreyTide(Canvas& canvas, bool later);
    static void SilverOwl(Canvas& canvas, bool later);
    static void QuietHeir(Canvas& canvas, bool later);
    static void Almanac(Canvas& canvas, bool later);
    // A soft dark edge that frames every cover the same way.
    static void Vignette(Canvas& canvas);
    static void Ridge(Canvas& canvas, Random& random, float baseY, float amplitude, Color color);
};
