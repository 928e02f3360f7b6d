#pragma once

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/TranslationContext.h"
#include "game/global/settings/SetLanguage.h"
#include "game/shell/ApplicationCloseHandler.h"
#include "game/shell/DeviceServices.h"
#include "game/ui/VibraHands.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/device/SdlSystemShell.h"
#include "platform/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace varmo::test {

// What the widget tests stand on: a portrait screen with one canvas at the reference resolution (canvas
// units are pixels) and an event system, an in-memory settings store bound to the stored-setting keys, and a
// recording vibrator and system shell published to the widgets. The static state is reset when it goes.
class ShellTestScene : public ::testing::Test {
protected:
    ShellTestScene() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        app.SetScreenSize(1080, 1920);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        PlayerPrefsHandler::Bind(settings);
        DeviceServices::Publish(&shell, &vibrator);
    }

    ~ShellTestScene() override {
        DeviceServices::Reset();
        VibraHands::Reset();
        ApplicationCloseHandler::ResetEvents();
        SetLanguage::OnLanguageChanged.Clear();
        TranslationContext::Reset();
        PlayerPrefsHandler::Reset();
    }

    // An empty interface object under the canvas (or the parent), at a size, centred.
    engine::GameObject& AddObject(const char* name, engine::Vector2 size,
                                  engine::GameObject* parent = nullptr) {
        engine::RectTransform& rect =
            engine::RectTransform::Create(name, parent ? *parent : canvas.gameObject());
        rect.SetSize(size);
        return rect.gameObject();
    }

    engine::Application app;
    engine::LogCapture log;
    platform::MemorySettingsStore settings;
    platform::RecordingVibrator vibrator;
    platform::SdlSystemShell shell;
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
};

} // namespace varmo::test
