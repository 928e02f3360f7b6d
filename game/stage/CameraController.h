#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/stage/BackgroundShowingDirection.h"
#include "game/stage/EffectType.h"
#include "game/stage/SpecialEffectType.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class RandomSource;
class Sprite;
} // namespace engine

namespace varmo {

class ArtHandler;
class BackgroundHandler;
class VisualEffectHandler;

// The stage facade of the "Story" scene, on the stage camera's object: the one way nodes, the chapter driver
// and the look editor change the background, show art and play fades and effects. A stage job that nodes
// wait for (a background change or show, a fade, a special effect) raises NodeFinished when it ends, also
// when it failed, so a chapter never hangs on
// a covered screen; with a time of 0 or less the change happens inside the call and NodeFinished is raised
// before it returns, so a waiting node subscribes before it calls.
class CameraController : public engine::Behaviour {
public:
    // Runs while the screen is fully covered.
    using MiddleAction = std::function<void()>;

    // What the stage builder sets, as an editor would.
    struct Fields {
        engine::Ref<engine::GameObject> blur;
        engine::Ref<BackgroundHandler> backgroundHandler;
        engine::Ref<ArtHandler> artHandler;
        engine::Ref<VisualEffectHandler> effectHandler;
    };

    // What the stage is built with.
    struct Setup {
        // The effect fills, chosen by effect id (0 black, 1 white in the demo content).
        std::vector<std::shared_ptr<engine::Sprite>> backgroundEffects;
        // The fade layer's canvas order: above the chapter's interface, below the application's pop-ups.
        int fadeSortingOrder = 50;
        // The screen shake's jitter; null draws from the system's entropy.
        std::shared_ptr<engine::RandomSource> shakeRandom;
    };

    // Half the visible height in world units: a portrait screen shows 10 units from top to bottom, which the
    // backgrounds' 1024 pixels at 100 per unit fill.
    static constexpr float orthographicSize = 5.0f;
    // Drawing orders of the world: the background, the blur veil above it; the rigs draw from 9 on.
    static constexpr int backgroundSortingOrder = 0;
    static constexpr int blurSortingOrder = 5;

    // A background change, a background show, a fade or a special effect has ended.
    static engine::Event<> NodeFinished;

    // Builds the stage camera with this facade, the background and the blur veil under the parent, and the
    // fade layer as a canvas of its own at the scene root (a canvas must be a root object).
    static CameraController& Create(engine::GameObject& parent, Setup setup);
    static CameraController& Create(engine::GameObject& parent);

    CameraController(engine::GameObject& owner, Fields fields);

    // Fades to the effect's colour, shows background id at position (storing it with save), fades back, then
    // raises NodeFinished. Runs on by itself.
    void ChangeBackground(EffectType effectType, int id, float time, int position, bool isEffect, bool save);
    // Pans to the panorama edge the direction starts from, then to the end point; then NodeFinished.
    void ShowBackground(int endPoint, float ratio, BackgroundShowingDirection direction);
    engine::Task<> MoveBackground(int xPos, float ratio);
    // Shows the stored background under a black fade (the chapter opening, the end of the look editor).
    engine::Task<> LoadBackground(float time);
    // Fades to the effect's colour and back; then NodeFinished.
    void SetEffect(EffectType effectType, float time);
    void BlurBackground(bool on);
    // The art overlay under the fade wrapper: the art appears (or goes) while the screen is covered.
    engine::Task<> ShowArt(EffectType effectType, int artId, float time);
    engine::Task<> UnShowArt(EffectType effectType, float time);
    // Plays the effect; NodeFinished when it has ended. Runs on by itself.
    void SetSpecialEffect(SpecialEffectType effectType, float time);
    // The fade wrapper: with a time above 0, covers the screen over half the time, runs the middle action,
    // uncovers over the other half. With 0 or less the action runs inside the call and nothing is shown.
    // A middle action that throws still has the screen uncovered and its panel hidden; the failure then
    // reaches the awaiter.
    engine::Task<> ActionWithEffects(EffectType effectType, float time, MiddleAction middleAction);

    BackgroundHandler* Background() const;
    ArtHandler* Art() const;
    VisualEffectHandler* Effects() const;

private:
    engine::Task<> ChangeBackgroundRoutine(EffectType effectType, int id, float time, int position,
                                           bool isEffect, bool save);
    engine::Task<> ShowBackgroundRoutine(int endPoint, float ratio, BackgroundShowingDirection direction);
    engine::Task<> SetEffectRoutine(EffectType effectType, float time);

    Fields _fields;
};

} // namespace varmo
