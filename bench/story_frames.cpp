#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/CameraController.h"
#include "game/stage/EffectType.h"
#include "game/stage/PlayerController.h"
#include "game/story/NodeParser.h"
#include "game/story/ParseEntry.h"
#include "game/story/ui/SpeechTextController.h"
#include "platform/settings/MemorySettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* longLine =
    "The rain had not stopped for three days, and the old house creaked under it like a ship at sea. Lina "
    "pressed her forehead to the cold glass and watched the lanterns of the street go out one by one.";

// The moving parts of the chapter screen, headless at 1080 x 1920: the stage camera with a wide
// background and the main character, and the chapter interface with its dialog box.
struct StoryScreen {
    StoryScreen() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app.SetBackend(std::make_unique<engine::HeadlessBackend>());
        varmo::PlayerPrefsHandler::Bind(settings);
        varmo::PlayerPrefsHandler::BindCurrentBookName([] { return std::string("Amber Gate"); });
        varmo::NodeParser::content.sprites["Background"] =
            engine::Sprite::FromTexture(engine::Texture::Solid(2304, 1024, engine::Color(0.3f, 0.5f, 0.7f)));
        varmo::BackgroundEntry background;
        background.sprite = "Background";
        varmo::NodeParser::content.backgroundData.push_back(background);

        engine::GameObject& stage = engine::GameObject::Create("Stage");
        camera = &varmo::CameraController::Create(stage);
        varmo::PlayerController::Create(stage);
        camera->ChangeBackground(varmo::EffectType::Blackout, 0, 0.0f, 0, false, false);

        engine::Canvas& canvas = engine::Canvas::Create("StoryInterface", 10);
        canvas.gameObject().AddComponent<engine::EventSystem>();
        engine::RectTransform& zone = engine::RectTransform::Create("InputZone", canvas.gameObject());
        zone.FillParent();
        engine::Image& tapZone = zone.gameObject().AddComponent<engine::Image>();
        speech = &varmo::SpeechTextController::Create(canvas.gameObject(), &tapZone, references);
        // As a storyteller line shows it: the dialog visuals and the narrator's box.
        references.visualUI->SetActive(true);
        references.storytellerPoint->SetActive(true);
        app.RunFrames(2);
    }
    ~StoryScreen() {
        app.DestroyAllObjects();
        varmo::NodeParser::ClearContent();
        varmo::PlayerPrefsHandler::Reset();
    }

    engine::Application app;
    platform::MemorySettingsStore settings;
    varmo::ParseEntry references;
    varmo::CameraController* camera = nullptr;
    varmo::SpeechTextController* speech = nullptr;
};

// One frame while a long line is typed word by word (a new line starts whenever the last one is done).
void BM_StoryFrameWhileALineIsTyped(benchmark::State& state) {
    StoryScreen screen;
    int lines = 0;
    for (auto _ : state) {
        if (!screen.speech->IsTyping()) {
            screen.speech->StartSpeech(longLine, false);
            ++lines;
        }
        screen.app.RunFrames(1);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_StoryFrameWhileALineIsTyped)->Unit(benchmark::kMicrosecond);

// One frame while the background fades to black and back (a new fade starts whenever one ends).
void BM_StoryFrameWhileTheBackgroundFades(benchmark::State& state) {
    StoryScreen screen;
    int fadesFinished = 0;
    auto finished = varmo::CameraController::NodeFinished.SubscribeScoped([&] { ++fadesFinished; });
    int fadesStarted = 0;
    for (auto _ : state) {
        if (fadesStarted == fadesFinished) {
            ++fadesStarted;
            screen.camera->SetEffect(varmo::EffectType::Blackout, 2.0f);
        }
        screen.app.RunFrames(1);
    }
    state.counters["fades"] = fadesFinished;
}
BENCHMARK(BM_StoryFrameWhileTheBackgroundFades)->Unit(benchmark::kMicrosecond);

} // namespace
