#pragma once

#include "Canvas.h"
#include "Figure.h"
#include "Outfit.h"

// Draws the dress layer of a character: garments cut from the figure's own body shapes, grown a
// little so that they cover the skin layer's underwear, each piece shaded and outlined on its own.
class OutfitArtist {
public:
    OutfitArtist(Canvas& layer, const Figure& figure);

    void Draw(Outfit outfit);

private:
    enum class Neckline { Crew, Vee, Straps, OffShoulder, Collar, Open };

    // The trunk from the neckline down to the hem.
    Canvas Top(Neckline neckline, float hemY, Color cloth, float grow = 5) const;
    // A sleeve down the arm; length 1 reaches the elbow, 2 the wrist.
    Canvas Sleeve(int side, float length, Color cloth, float grow = 5) const;
    Canvas Skirt(float topY, float hemY, float hemHalfWidth, Color cloth) const;
    Canvas Trousers(float topY, Color cloth) const;
    Canvas Blank() const;
    // Rounds the piece with shading, outlines it and lays it onto the layer.
    void Finish(Canvas& piece, Color cloth) const;
    void Sleeves(float length, Color cloth) const;
    void Buttons(float x, float fromY, float toY, int count, Color color) const;
    Path Collar(float depth, float spread) const;
    Path Lapels(float bottomY, float width) const;
    void Belt(float y, Color color) const;
    void Fold(Canvas& piece, std::vector<Vector2> points, Color cloth) const;

    Canvas& _layer;
    const Figure& _figure;
};
