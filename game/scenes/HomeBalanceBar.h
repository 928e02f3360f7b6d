#pragma once

namespace engine {
class GameObject;
}

namespace varmo {

class SpriteLibrary;

// The strip under the home screen's title: the ad crystal button on the left, the crystal and lamp
// balances on the right; and, over the whole screen, the ad crystal button's reward and error pop-ups.
class HomeBalanceBar {
public:
    static constexpr float Height = 110.0f;
    static constexpr int CrystalLimit = 99999;
    static constexpr int LampLimit = 999;

    // The strip is placed in parent at that distance from its top; the pop-ups go on the canvas root.
    static engine::GameObject& Build(engine::GameObject& parent, float top, engine::GameObject& root,
                                     SpriteLibrary& sprites);
};

} // namespace varmo
