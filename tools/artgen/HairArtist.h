#pragma once

#include "Canvas.h"
#include "Figure.h"
#include "Hairstyle.h"

#include <vector>

// Draws hairstyles in two parts that sandwich the character: the front part (crown, bangs and
// locks that fall over the face and shoulders) and the back part (the mass behind the head and body).
// Shapes are given in head units, so any figure wears any style.
class HairArtist {
public:
    HairArtist(const Figure& figure, Hairstyle style, Color color);

    void DrawFront(Canvas& layer) const;
    void DrawBack(Canvas& layer) const;
    // A short trimmed beard and moustache in the hair colour, around the mouth.
    void DrawBeard(Canvas& layer) const;

private:
    // One element of a hair part, in drawing order.
    struct Element {
        enum class Kind { Mass, Lock, Puff };
        Kind kind;
        // Mass: the outline through these points; Lock: root, bend and tip; Puff: the centre.
        std::vector<Vector2> points;
        // Lock: width at the root; Puff: radius; in head widths.
        float size = 0;
    };

    std::vector<Element> FrontElements() const;
    std::vector<Element> BackElements() const;
    Path ElementPath(const Element& element) const;
    void Render(Canvas& layer, const std::vector<Element>& elements, bool front) const;

    const Figure& _figure;
    Hairstyle _style;
    Color _color;
};
