/*
 * Builds the stage's camera, background, blur veil, art overlay and fade layer, and runs the
 * changes made to them. Most changes pass through ActionWithEffects, which covers the screen, runs
 * a callback and uncovers it again. The void methods start a routine and drop its task; the
 * routine logs standard exceptions and then raises NodeFinished. The methods that return a task
 * leave waiting and failures to the caller and do not raise the event.
 */
#include "game/stage/CameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/RandomSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "game/stage/ArtHandler.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/VisualEffectHandler.h"

#include <exception>
#include <string>
#include <utility>

namespace varmo {
namespace {

// The veil over a blurred background: a soft light haze that takes the detail out of the picture behind the
// characters. One unit square, scaled past any screen's edges.
const engine::Color BlurColor(0.92f, 0.92f, 0.96f, 0.55f);
// The camera shows 10 units from top to bottom, so a veil 60 units wide covers screens up to six
// times as wide as they are high.
constexpr float blurCover = 60.0f;
// The fade panels reach this far past the canvas, so that they also cover the bars beside a canvas that does
// not fill the window.
constexpr float panelOverscan = 4000.0f;

// The panel starts inactive, so it stays unseen until ActionWithEffects or the effect handler
// turns it on.
engine::GameObject& AddPanel(engine::GameObject& canvas, const char* name, engine::Color color) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, canvas);
    rect.FillParent();
    rect.SetOffsetMin({-panelOverscan, -panelOverscan});
    rect.SetOffsetMax({panelOverscan, panelOverscan});
    engine::Image& image = rect.gameObject().AddComponent<engine::Image>();
    image.SetColor(color);
    // A fade only shows: taps go on to the chapter beneath it.
    image.SetRaycastTarget(false);
    rect.gameObject().SetActive(false);
    return rect.gameObject();
}

// The bleed's red: deep, so that at full opacity it still reads as blood rather than a flat fill.
const engine::Color BleedColor(0.62f, 0.02f, 0.04f, 1.0f);

// The shake's strength over its time: a hard start that settles, ending still.
engine::AnimationCurve ShakeCurve() {
    return engine::AnimationCurve(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 0.6f, -1.2f, -1.2f}, {1.0f, 0.0f, -1.5f, 0.0f}});
}

// The fade layer is a canvas of its own; its handler sits on the camera, which the shake moves.
VisualEffectHandler& BuildFadeLayer(engine::GameObject& camera, const CameraController::Setup& setup) {
    engine::Canvas& canvas = engine::Canvas::Create("StageFade", setup.fadeSortingOrder);
    engine::GameObject& root = canvas.gameObject();
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    // The group covers the whole screen even when nothing shows, so it must let taps through to
    // the canvases below.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    // The stage opens covered: the chapter's first fade reveals it.
    group.SetAlpha(1.0f);
    VisualEffectHandler::Fields fields;
    fields.canvasGroup = group;
    // The slot is the enum's numeric value, so each panel has to be stored under the EffectType
    // that names its colour.
    fields.graphics[static_cast<std::size_t>(EffectType::Blackout)] =
        AddPanel(root, "BlackPanel", engine::Color::Black());
    fields.graphics[static_cast<std::size_t>(EffectType::Whiteout)] =
        AddPanel(root, "WhitePanel", engine::Color::White());
    fields.redOverlay = AddPanel(root, "RedOverlay", BleedColor);
    fields.shakeCurve = ShakeCurve();
    // Without a given source, the default already in the handler's fields stays in place.
    if (setup.shakeRandom) {
        fields.random = setup.shakeRandom;
    }
    return camera.AddComponent<VisualEffectHandler>(std::move(fields));
}

engine::GameObject& BuildBlur(engine::GameObject& camera) {
    // As a child of the camera the veil moves with it, so a shake does not uncover the edges of
    // the view.
    engine::GameObject& blur = engine::GameObject::Create("Blur", &camera);
    blur.transform().SetLocalScale({blurCover, blurCover, 1.0f});
    engine::SpriteRenderer& veil = blur.AddComponent<engine::SpriteRenderer>();
    // One pixel at one pixel per unit gives a square of one unit, which makes the scale equal to
    // the size in world units. The texture is white so that the tint set below shows unchanged.
    veil.SetSprite(engine::Sprite::FromTexture(
        engine::Texture::Solid(1, 1, engine::Color::White(), "BlurVeil"), {0.5f, 0.5f}, 1.0f));
    veil.SetColor(BlurColor);
    veil.SetSortingOrder(CameraController::blurSortingOrder);
    blur.SetActive(false);
    return blur;
}

} // namespace

// Shared by all controllers rather than held per instance, so a subscriber hears about every job
// that ends, not just its own.
engine::Event<> CameraController::NodeFinished;

// The camera object comes first because the veil, the art overlay and the effect handler are
// attached to it. The background hangs on the parent instead, so moving the camera in a shake
// shifts the view across it.
CameraController& CameraController::Create(engine::GameObject& parent, Setup setup) {
    engine::GameObject& cameraObject = engine::GameObject::Create("StageCamera", &parent);
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(orthographicSize);
    camera.SetBackgroundColor(engine::Color::Black());

    engine::GameObject& backgroundObject = engine::GameObject::Create("Background", &parent);
    engine::SpriteRenderer& renderer = backgroundObject.AddComponent<engine::SpriteRenderer>();
    renderer.SetSortingOrder(backgroundSortingOrder);
    // The effect fills are moved out of setup here. BuildFadeLayer still receives setup
    // afterwards, but reads just the sorting order and the random source.
    BackgroundHandler& background = backgroundObject.AddComponent<BackgroundHandler>(
        BackgroundHandler::Fields{renderer, std::move(setup.backgroundEffects)});

    Fields fields;
    fields.blur = BuildBlur(cameraObject);
    fields.backgroundHandler = background;
    fields.artHandler = ArtHandler::Create(cameraObject);
    fields.effectHandler = BuildFadeLayer(cameraObject, setup);
    return cameraObject.AddComponent<CameraController>(std::move(fields));
}

CameraController& CameraController::Create(engine::GameObject& parent) {
    return Create(parent, Setup());
}

CameraController::CameraController(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

BackgroundHandler* CameraController::Background() const {
    return _fields.backgroundHandler.Get();
}

ArtHandler* CameraController::Art() const {
    return _fields.artHandler.Get();
}

VisualEffectHandler* CameraController::Effects() const {
    return _fields.effectHandler.Get();
}

engine::Task<> CameraController::ActionWithEffects(EffectType effectType, float time,
                                                   MiddleAction middleAction) {
    // The negated test sends NaN down the path without a fade too. An exception from the action on
    // this path goes straight to the awaiter, as there is no cover to take away.
    if (!(time > 0.0f) || !_fields.effectHandler) {
        if (time > 0.0f) {
            engine::Log::Error("varmo - the stage has no fade layer; changing without a fade");
        }
        if (middleAction) {
            middleAction();
        }
        co_return;
    }
    // A time of 1 second gives 0.5 to cover and 0.5 to uncover; the time the middle action itself
    // takes comes on top.
    const float half = time * 0.5f;
    // Holds the first failure while the later steps still run. It is also needed because C++ does
    // not allow co_await inside a catch block, so the uncover cannot be awaited from there.
    std::exception_ptr failure;
    // Has to come before the fade in: the panels are built inactive, and the fade would otherwise
    // have no colour to show.
    _fields.effectHandler->ShowEffectPanel(effectType);
    try {
        auto cover = _fields.effectHandler->FadeIn(half);
        co_await cover;
    } catch (...) {
        failure = std::current_exception();
    }
    // The change is the point of the wrapper: it happens even when the cover could not play.
    try {
        if (middleAction) {
            middleAction();
        }
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    // The reference is read again after the wait, so if the handler has gone meanwhile the uncover
    // is skipped instead of using an old pointer.
    if (VisualEffectHandler* effects = _fields.effectHandler.Get()) {
        try {
            auto uncover = effects->FadeOut(half);
            co_await uncover;
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    // Runs after a failed fade out as well, so the panel does not stay active over the stage.
    if (VisualEffectHandler* effects = _fields.effectHandler.Get()) {
        effects->HideEffectPanel(effectType);
    }
    // Rethrown last, once the panel is hidden. If both the cover and the action failed, the
    // awaiter sees the cover's failure.
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void CameraController::ChangeBackground(EffectType effectType, int id, float time, int position,
                                        bool isEffect, bool save) {
    ChangeBackgroundRoutine(effectType, id, time, position, isEffect, save);
}

engine::Task<> CameraController::ChangeBackgroundRoutine(EffectType effectType, int id, float time,
                                                         int position, bool isEffect, bool save) {
    try {
        // The background is looked up when the action runs, not when the change is requested. A
        // refused id is not treated as a failure: the screen uncovers on an empty background and
        // the node still finishes.
        auto change = ActionWithEffects(effectType, time, [this, id, position, isEffect, save] {
            if (BackgroundHandler* background = _fields.backgroundHandler.Get()) {
                background->SetBackground(id, position, isEffect, save);
            } else {
                engine::Log::Error("varmo - the stage has no background to change");
            }
        });
        co_await change;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the background change failed: ") + error.what());
    }
    // Stands after the try block so that success and a logged failure both reach it, and after the
    // uncover so that the next node starts on a visible stage.
    NodeFinished.Raise();
}

void CameraController::ShowBackground(int endPoint, float ratio, BackgroundShowingDirection direction) {
    ShowBackgroundRoutine(endPoint, ratio, direction);
}

engine::Task<> CameraController::ShowBackgroundRoutine(int endPoint, float ratio,
                                                       BackgroundShowingDirection direction) {
    try {
        // There is no fade here, so both pans are seen. A missing background is logged and the
        // node finishes at once.
        if (BackgroundHandler* background = _fields.backgroundHandler.Get()) {
            auto show = background->ShowBackground(endPoint, ratio, direction);
            co_await show;
        } else {
            engine::Log::Error("varmo - the stage has no background to show");
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the background show failed: ") + error.what());
    }
    NodeFinished.Raise();
}

engine::Task<> CameraController::MoveBackground(int xPos, float ratio) {
    BackgroundHandler* background = _fields.backgroundHandler.Get();
    if (!background) {
        engine::Log::Error("varmo - the stage has no background to move");
        // A completed task lets the caller await the result without a null check.
        return engine::Task<>::Completed();
    }
    return background->MoveBackground(xPos, ratio);
}

engine::Task<> CameraController::LoadBackground(float time) {
    // The stored record is read while the screen is black, so a pan or save made during the first
    // half of the fade is still picked up.
    return ActionWithEffects(EffectType::Blackout, time, [this] {
        if (BackgroundHandler* background = _fields.backgroundHandler.Get()) {
            background->LoadCurrentBackground();
        } else {
            engine::Log::Error("varmo - the stage has no background to load");
        }
    });
}

void CameraController::SetEffect(EffectType effectType, float time) {
    SetEffectRoutine(effectType, time);
}

engine::Task<> CameraController::SetEffectRoutine(EffectType effectType, float time) {
    try {
        // The empty action is skipped by the wrapper. With a time of 0 or less nothing is shown
        // and just NodeFinished follows.
        auto fade = ActionWithEffects(effectType, time, {});
        co_await fade;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - the fade failed: ") + error.what());
    }
    NodeFinished.Raise();
}

engine::Task<> CameraController::ShowArt(EffectType effectType, int artId, float time) {
    return ActionWithEffects(effectType, time, [this, artId] {
        if (ArtHandler* art = _fields.artHandler.Get()) {
            art->ShowArt(artId);
        } else {
            engine::Log::Error("varmo - the stage has no art overlay");
        }
    });
}

engine::Task<> CameraController::UnShowArt(EffectType effectType, float time) {
    return ActionWithEffects(effectType, time, [this] {
        // A missing overlay is passed over silently, since there is then no art to take away.
        if (ArtHandler* art = _fields.artHandler.Get()) {
            art->UnShowArt();
        }
    });
}

void CameraController::SetSpecialEffect(SpecialEffectType effectType, float time) {
    if (VisualEffectHandler* effects = _fields.effectHandler.Get()) {
        // This path returns without raising NodeFinished here, because the effect may still be
        // playing; the raise below serves the case where no handler exists and a waiting node
        // would otherwise be stuck.
        effects->HandleSpecialEffect(effectType, time);
        return;
    }
    engine::Log::Error("varmo - the stage has no effects to play");
    NodeFinished.Raise();
}

// Switches the veil at once, without a fade and without NodeFinished, so a node must not wait for
// the event after calling it.
void CameraController::BlurBackground(bool on) {
    if (engine::GameObject* blur = _fields.blur.Get()) {
        blur->SetActive(on);
    } else {
        engine::Log::Error("varmo - the stage has no blur");
    }
}

} // namespace varmo
