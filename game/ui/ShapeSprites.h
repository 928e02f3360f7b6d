#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace varmo {

// White shapes made in memory and tinted by the images that show them. Each is made once and shared while
// something holds it; made again after everything has let go.
class ShapeSprites {
public:
    // A rounded square of side pixels whose corner radius is its 9-slice border (a pill when the radius is
    // half the side), with a one-pixel soft edge.
    static std::shared_ptr<engine::Sprite> RoundedBox(int side, float radius, const std::string& name);
    // A disc of side pixels, drawn whole.
    static std::shared_ptr<engine::Sprite> Disc(int side, const std::string& name);
    // The shape of that name, made by make the first time and whenever nothing holds it any more.
    static std::shared_ptr<engine::Sprite> Shared(const std::string& name,
                                                  const std::function<std::shared_ptr<engine::Sprite>()>& make);
};

} // namespace varmo
