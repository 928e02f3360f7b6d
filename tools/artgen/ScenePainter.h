#pragma once

#include "Canvas.h"
#include "Random.h"
#include "Scene.h"

// Paints a scene as an opaque picture of any size: a sky or wall gradient and layers of shapes from
// far (pale, hazy, small) to near (saturated, large), which is what gives the flat shapes depth.
// The same seed per scene keeps every width of a scene in one style.
class ScenePainter {
public:
    ScenePainter(int width, int height);

    Canvas Paint(Scene scene);

private:
    void CityStreet(Canvas& canvas);
    void Forest(Canvas& canvas);
    void Room(Canvas& canvas);
    void SchoolHall(Canvas& canvas);
    void SeaShore(Canvas& canvas);
    void NightSky(Canvas& canvas);

    // A ridge of smooth bumps across the picture, filled down to the bottom edge.
    void Hills(Canvas& canvas, Random& random, float baseY, float amplitude, float bumpWidth, Color top,
               Color bottom);
    void Tree(Canvas& canvas, Random& random, float x, float groundY, float height, Color leaves,
              Color trunk);
    void Pine(Canvas& canvas, float x, float groundY, float height, Color color);
    void Cloud(Canvas& canvas, Random& random, Vector2 center, float size, Color color);
    void Glow(Canvas& canvas, Vector2 center, float radius, Color color, float strength);
    void Window(Canvas& canvas, float left, float top, float width, float height, Color frame);

    float X(float share) const { return share * static_cast<float>(_width); }
    float Y(float share) const { return share * static_cast<float>(_height); }
    float Width() const { return static_cast<float>(_width); }
    float Height() const { return static_cast<float>(_height); }
    // Picture size relative to the reference height, so details keep their size at every resolution.
    float Unit() const { return static_cast<float>(_height) / 1024.0f; }

    int _width;
    int _height;
};
