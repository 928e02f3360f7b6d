#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/text/FontStyle.h"
#include "engine/text/TextSettings.h"
#include "game/ui/Palette.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutElement;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
} // namespace engine

namespace varmo {

class ContentImage;
class RoundedRect;
class SpriteLibrary;

// The pieces the home screen's scene and card templates are built from, in one look: a dark violet
// background, rounded cards, pink accents, white titles and soft secondary text. Sizes are canvas units
// of the 1080 × 1920 portrait canvas.
class HomeWidgets {
public:
    static constexpr engine::Color Background{0.075f, 0.063f, 0.125f, 1.0f};
    static constexpr engine::Color Card{0.153f, 0.129f, 0.231f, 1.0f};
    static constexpr engine::Color CardRaised{0.2f, 0.169f, 0.298f, 1.0f};
    static constexpr engine::Color Accent = Palette::Accent;
    static constexpr engine::Color Gold{0.96f, 0.74f, 0.25f, 1.0f};
    static constexpr engine::Color Title{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color Secondary{0.72f, 0.68f, 0.84f, 1.0f};
    static constexpr engine::Color Shade{0.0f, 0.0f, 0.0f, 0.6f};

    // An interface object placed by its anchors (fractions of the parent), pivot, position and size.
    static engine::RectTransform& Place(engine::GameObject& parent, std::string name, engine::Vector2 anchorMin,
                                        engine::Vector2 anchorMax, engine::Vector2 pivot,
                                        engine::Vector2 position, engine::Vector2 size);
    // An object that covers its parent.
    static engine::RectTransform& Fill(engine::GameObject& parent, std::string name);

    // A plain or rounded rectangle of the colour; decorations take no taps.
    static engine::Image& Box(engine::GameObject& object, engine::Color color, bool rounded = true);
    static engine::Image& Pill(engine::GameObject& object, engine::Color color);
    static engine::Text& Label(engine::GameObject& object, std::string text, float size, engine::Color color,
                               engine::FontStyle style = engine::FontStyle::Regular,
                               engine::HorizontalAlignment horizontal = engine::HorizontalAlignment::Left,
                               engine::VerticalAlignment vertical = engine::VerticalAlignment::Middle);
    static ContentImage& Picture(engine::GameObject& object, SpriteLibrary& sprites, std::string key = {});
    // Fixes the size that a parent's layout gives the object (negative: no opinion).
    static engine::LayoutElement& Size(engine::GameObject& object, float width, float height);

    // A pill button with a centred label; the handler runs on each tap.
    static engine::Button& TextButton(engine::GameObject& parent, std::string name, std::string label,
                                      engine::Vector2 size, engine::Color color, std::function<void()> onClick);
    // A button on an existing object, its graphic the target.
    static engine::Button& Clickable(engine::GameObject& object, std::function<void()> onClick);
    // A handler that runs a behaviour's operation through a checked handle: nothing once the behaviour is gone.
    template <class Target, class Operation>
    static std::function<void()> Calling(Target& target, Operation operation) {
        return [handle = engine::Ref<Target>(target), operation] {
            if (Target* found = handle.Get()) {
                operation(*found);
            }
        };
    }
    // A progress bar (a slider that takes no input) over the object: a track and an accent fill.
    static engine::Slider& ProgressBar(engine::GameObject& object, engine::Color track, engine::Color fill);

    // The mark under a tab, tinted by the selection.
    static RoundedRect& Checkmark(engine::GameObject& object, engine::Color color);
    // The object takes the height its content prefers.
    static void FitHeight(engine::GameObject& object);
    // A vertical scroll view over the area with a content column anchored at its top; returns the column.
    static engine::GameObject& VerticalScroll(engine::GameObject& area, engine::Ref<engine::ScrollRect>& scroll);

    // The translation of a Russian source text in the stored language.
    static std::string Tr(std::string_view key);
};

} // namespace varmo
