#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <string>

// A phone-sized screen (the canvas's own resolution, so canvas units are pixels) with one canvas and an
// event system, and helpers to put rectangles on it.
class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app.SetScreenSize(1080, 1920);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
    }

    // An image under the parent (the canvas by default) at a fixed place: centre and size in canvas units
    // relative to the parent's centre.
    engine::Image& AddImage(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine::GameObject::Create(name, parent ? parent : &canvas.gameObject());
        engine::Image& image = object.AddComponent<engine::Image>();
        image.rectTransform().SetSizeDelta(size);
        image.rectTransform().SetAnchoredPosition(centre);
        return image;
    }

    // The rect relative to its parent's upper-left corner: x rightwards, y downwards, as layouts place.
    static engine::Rect FromParentTopLeft(const engine::RectTransform& rect) {
        const auto* parent = rect.gameObject().Parent()->GetComponent<engine::RectTransform>();
        engine::Vector2 parentTopLeft(parent->CanvasBounds().x, parent->CanvasBounds().YMax());
        engine::Rect bounds = rect.CanvasBounds();
        return {bounds.x - parentTopLeft.x, parentTopLeft.y - bounds.YMax(), bounds.width, bounds.height};
    }

    engine::Application app;
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
};
