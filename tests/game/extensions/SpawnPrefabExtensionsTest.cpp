/*
 * Checks that a template spawned under a parent loses the placement it was built with. The fixture
 * registers a moved, turned and scaled card and a parent that is itself moved and scaled, so a
 * value left over from either one would show in the result.
 */
#include "game/extensions/SpawnPrefabExtensions.h"

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace varmo {
namespace {

class Marker : public engine::Component {
public:
    using engine::Component::Component;
};

// A template whose root is built for its own space: moved, turned and scaled.
class SpawnPrefabExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Scenes().Register("Screen", [](engine::Scene&) {});
        app.Scenes().Load("Screen");
        // Scene loading is completed by a frame, so the panel is created only after it.
        app.RunFrames(1);
        app.TemplateRegistry().Register("Card", [](engine::GameObject* under) -> engine::GameObject& {
            engine::GameObject& card = engine::GameObject::Create("Card", under);
            card.transform().SetLocalPosition({40.0f, -12.0f});
            card.transform().SetLocalRotation(30.0f);
            card.transform().SetLocalScale({3.0f, 3.0f, 3.0f});
            card.AddComponent<Marker>();
            return card;
        });
        parent = &engine::GameObject::Create("Panel");
        parent->transform().SetLocalPosition({100.0f, 50.0f});
        parent->transform().SetLocalScale({2.0f, 0.5f, 1.0f});
    }

    engine::Application app;
    engine::GameObject* parent = nullptr;
};

TEST_F(SpawnPrefabExtensionsTest, TheCopySitsUnderTheParentAtTheOriginWithScaleOne) {
    engine::GameObject& copy = SpawnPrefabExtensions::SpawnUIPrefab("Card", *parent);
    EXPECT_EQ(copy.Parent(), parent);
    EXPECT_EQ(copy.transform().LocalScale(), engine::Vector3::One());
    // Position is compared in world space and scale in the parent's space: the copy lies at the
    // world origin although the panel stands at 100, 50.
    EXPECT_EQ(copy.transform().Position(), engine::Vector3());
    EXPECT_FLOAT_EQ(copy.transform().Rotation(), 0.0f);
}

TEST_F(SpawnPrefabExtensionsTest, TheComponentFormReturnsTheCopysComponent) {
    Marker& marker = SpawnPrefabExtensions::SpawnUIPrefab<Marker>("Card", *parent);
    EXPECT_EQ(marker.gameObject().Parent(), parent);
    // The card has no Behaviour, which shows only once the copy has been made, so the call has to
    // destroy that copy before it throws.
    EXPECT_THROW(SpawnPrefabExtensions::SpawnUIPrefab<engine::Behaviour>("Card", *parent), std::logic_error);
    // Destruction takes effect with a frame. The one child left is the copy that carries the
    // Marker.
    app.RunFrames(1);
    EXPECT_EQ(parent->ChildCount(), 1) << "the copy without the component is destroyed again";
    EXPECT_THROW(SpawnPrefabExtensions::SpawnUIPrefab("Missing", *parent), std::out_of_range);
}

} // namespace
} // namespace varmo
