/*
 * Makes the building blocks from which the home screen is put together: placed or stretched
 * objects, backgrounds, labels, pictures, buttons, bars and scroll views. Place and Fill create
 * child objects, while the smaller helpers add one component to an object they are given and
 * return it, so that the caller can adjust it. Shapes, labels and pictures come out with raycasts
 * off; Clickable turns them on, which is why an object needs its graphic before it is made
 * clickable.
 */
#include "game/scenes/HomeWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeShapes.h"
#include "game/shell/ScrollRectEx.h"
#include "game/ui/RoundedRect.h"

#include <utility>

namespace varmo {

// Size is added to the span of the anchors. Where both anchors agree on an axis it is the real
// size; where they span the parent it is the difference: from {0, 0} to {1, 1} a width of -80
// gives 1000 units in a parent of 1080.
engine::RectTransform& HomeWidgets::Place(engine::GameObject& parent, std::string name, engine::Vector2 anchorMin,
                                          engine::Vector2 anchorMax, engine::Vector2 pivot,
                                          engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), parent);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::RectTransform& HomeWidgets::Fill(engine::GameObject& parent, std::string name) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), parent);
    rect.FillParent();
    return rect;
}

engine::Image& HomeWidgets::Box(engine::GameObject& object, engine::Color color, bool rounded) {
    engine::Image& image = object.AddComponent<engine::Image>();
    // Sliced drawing stretches the middle of the sprite and keeps its corners, so one sprite
    // serves boxes of different sizes. Without rounding no sprite is set and the image is a plain
    // filled rectangle.
    if (rounded) {
        image.SetSprite(HomeShapes::RoundedBox());
        image.SetType(engine::Image::Type::Sliced);
    }
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& HomeWidgets::Pill(engine::GameObject& object, engine::Color color) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.SetSprite(HomeShapes::Pill());
    image.SetType(engine::Image::Type::Sliced);
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& HomeWidgets::Label(engine::GameObject& object, std::string text, float size, engine::Color color,
                                 engine::FontStyle style, engine::HorizontalAlignment horizontal,
                                 engine::VerticalAlignment vertical) {
    engine::Text& label = object.AddComponent<engine::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetFontStyle(style);
    label.SetColor(color);
    label.SetAlignment(horizontal, vertical);
    label.SetRaycastTarget(false);
    return label;
}

ContentImage& HomeWidgets::Picture(engine::GameObject& object, SpriteLibrary& sprites, std::string key) {
    ContentImage& picture = object.AddComponent<ContentImage>(sprites);
    picture.SetRaycastTarget(false);
    // An empty key leaves the sprite unset, for pictures whose key is known later.
    if (!key.empty()) {
        picture.SetSpriteKey(std::move(key));
    }
    return picture;
}

engine::LayoutElement& HomeWidgets::Size(engine::GameObject& object, float width, float height) {
    engine::LayoutElement& element = object.AddComponent<engine::LayoutElement>();
    element.SetPreferredSize(width, height);
    // The minimum matches the preferred size, so a crowded layout does not squeeze the object
    // below it.
    element.SetMinimumSize(width, height);
    return element;
}

engine::Button& HomeWidgets::TextButton(engine::GameObject& parent, std::string name, std::string label,
                                        engine::Vector2 size, engine::Color color, std::function<void()> onClick) {
    engine::RectTransform& rect = engine::RectTransform::Create(std::move(name), parent);
    rect.SetSizeDelta(size);
    engine::Image& background = Pill(rect.gameObject(), color);
    background.SetRaycastTarget(true);
    // BuildBookPage looks this child up by its name to reach the text, so a rename must be made
    // there too.
    engine::GameObject& text = Fill(rect.gameObject(), "Label").gameObject();
    Label(text, std::move(label), 40.0f, Title, engine::FontStyle::Bold, engine::HorizontalAlignment::Center);
    return Clickable(rect.gameObject(), std::move(onClick));
}

engine::Button& HomeWidgets::Clickable(engine::GameObject& object, std::function<void()> onClick) {
    // Boxes, pills and labels are made without raycasts, so the object's graphic has to be
    // switched on here. An object without a graphic gets a button but no surface of its own to
    // tap.
    if (engine::Graphic* graphic = object.GetComponent<engine::Graphic>()) {
        graphic->SetRaycastTarget(true);
    }
    engine::Button& button = object.AddComponent<engine::Button>();
    button.onClick().Subscribe(std::move(onClick));
    return button;
}

engine::Slider& HomeWidgets::ProgressBar(engine::GameObject& object, engine::Color track, engine::Color fill) {
    Pill(object, track);
    engine::GameObject& fillObject = Fill(object, "Fill").gameObject();
    Pill(fillObject, fill);
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    slider.SetFillRect(&engine::RectTransform::Of(fillObject));
    engine::Selectable::ColorBlock colors;
    // A slider without input is in the disabled state, whose usual tint would dim the bar; white
    // leaves the colours as given.
    colors.disabled = engine::Color::White();
    slider.SetColors(colors);
    slider.SetInteractable(false);
    return slider;
}

std::string HomeWidgets::Tr(std::string_view key) {
    return DataConvertExtentions::Translate(key);
}

// The mark under a tab, tinted by the selection.
RoundedRect& HomeWidgets::Checkmark(engine::GameObject& object, engine::Color color) {
    RoundedRect& mark = object.AddComponent<RoundedRect>();
    mark.SetEnableBorder(false);
    mark.SetRoundedValue(4.0f);
    mark.SetColor(color);
    mark.SetRaycastTarget(false);
    return mark;
}

void HomeWidgets::FitHeight(engine::GameObject& object) {
    object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::Fit::PreferredSize);
}

// A vertical scroll view over the area with a content column anchored at its top.
engine::GameObject& HomeWidgets::VerticalScroll(engine::GameObject& area, engine::Ref<engine::ScrollRect>& scroll) {
    area.AddComponent<engine::RectMask>();
    // A clear graphic, so that a drag anywhere in the view reaches the scroll view.
    engine::Image& catcher = area.AddComponent<engine::Image>();
    catcher.SetColor(engine::Color::Clear());
    // The column spans the top edge with its pivot there and starts with no height; FitHeight then
    // lets it grow downwards. The fitter needs a layout group to ask for a height, and the caller
    // adds that to the returned object.
    engine::RectTransform& content = Place(area, "Content", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    FitHeight(content.gameObject());
    // Sideways drags go on to the objects above, where a swipe changes the panel.
    engine::ScrollRect& view = area.AddComponent<ScrollRectEx>();
    view.SetContent(&content);
    view.SetHorizontal(false);
    view.SetVertical(true);
    // The view goes back through the argument because the return value is the column.
    scroll = &view;
    return content.gameObject();
}

} // namespace varmo
