#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}

namespace varmo {

class SpriteLibrary;

// The card templates of the home screen: each builds a fresh card under a parent and returns its root,
// which holds the card's behaviour.
class HomeTemplates {
public:
    static constexpr engine::Vector2 BookCardSize{310.0f, 600.0f};
    static constexpr engine::Vector2 CharacterCardSize{230.0f, 300.0f};

    // A book card of the grids (BookButton).
    static engine::GameObject& BookCard(engine::GameObject& parent, SpriteLibrary& sprites);
    // The cards of the book page (ChapterCard, CharacterCard, DoYouKnowCard, StatCard).
    static engine::GameObject& ChapterCard(engine::GameObject& parent, SpriteLibrary& sprites);
    static engine::GameObject& CharacterCard(engine::GameObject& parent, SpriteLibrary& sprites);
    static engine::GameObject& DoYouKnowCard(engine::GameObject& parent);
    static engine::GameObject& StatCard(engine::GameObject& parent, SpriteLibrary& sprites);
};

} // namespace varmo
