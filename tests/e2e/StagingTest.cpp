#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "game/story/NodeParser.h"
#include "tests/e2e/ProgramRun.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;
using Call = engine::SilentAudioDevice::Call;
using CallKind = engine::SilentAudioDevice::CallKind;

// What the reader saw and heard of the stage while reading a chapter, sampled every step.
struct StageWatch {
    std::size_t mostArtLayers = 0;
    // Layer counts of the arts seen uncovered.
    std::set<std::size_t> artsShown;
    bool bled = false;
    bool blurred = false;
    bool shook = false;
    bool reacted = false;
    bool panned = false;
};

class StagingReader {
public:
    explicit StagingReader(const std::filesystem::path& folder) : run(folder) {}

    template <class Predicate> bool RunUntil(Predicate predicate) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!predicate()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            run.app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    bool Tap(const std::string& path) {
        return RunUntil([&] {
            engine::GameObject* target = run.app.Scenes().ActiveScene().Find(path);
            return target && target->activeInHierarchy() && engine::ui::Tap(*target);
        });
    }

    // Reads the open chapter to its end in short steps, a tap on every line and the first answer at every
    // question, looking at the stage after each step.
    bool ReadChapterWatchingTheStage() {
        return RunUntil([&] {
                   if (run.app.Scenes().ActiveSceneName() != "Story") {
                       return true;
                   }
                   for (int step = 0; step < 3; ++step) {
                       run.app.Advance(0.2);
                       Look();
                   }
                   std::vector<engine::Ref<engine::GameObject>> answers;
                   if (engine::RectTransform* place = NodeParser::sceneData.choicePlace.Get()) {
                       for (int index = 0; index < place->gameObject().ChildCount(); ++index) {
                           if (place->gameObject().Child(index).activeInHierarchy()) {
                               answers.emplace_back(&place->gameObject().Child(index));
                           }
                       }
                   }
                   if (answers.empty()) {
                       if (NodeParser::sceneData.inputZone) {
                           engine::ui::Tap(NodeParser::sceneData.inputZone->gameObject());
                       }
                       return false;
                   }
                   for (const engine::Ref<engine::GameObject>& answer : answers) {
                       if (!answer || !answer->activeInHierarchy()) {
                           break;
                       }
                       engine::ui::Tap(*answer);
                       run.app.RunFrames(2);
                   }
                   return false;
               }) &&
               run.app.Scenes().ActiveSceneName() == "Homescreen";
    }

    StageWatch seen;

    ProgramRun run;

private:
    engine::GameObject* Find(std::string_view path) { return run.app.Scenes().ActiveScene().Find(path); }

    void Look() {
        if (engine::GameObject* art = Find("Stage/StageCamera/Art"); art && art->ChildCount() > 0) {
            engine::GameObject* cover = Find("StageFade/BlackPanel");
            const auto layers = static_cast<std::size_t>(art->ChildCount());
            if (cover && !cover->activeSelf() && seen.artsShown.insert(layers).second) {
                KeepScreenshot("staging_art_" + std::to_string(layers) + ".png");
            }
            seen.mostArtLayers = std::max(seen.mostArtLayers, static_cast<std::size_t>(art->ChildCount()));
        }
        if (engine::GameObject* red = Find("StageFade/RedOverlay"); red && red->activeSelf() && !seen.bled) {
            seen.bled = true;
            KeepScreenshot("staging_bleed.png");
        }
        if (engine::GameObject* blur = Find("Stage/StageCamera/Blur"); blur && blur->activeSelf()) {
            if (!seen.blurred) {
                KeepScreenshot("staging_blur.png");
            }
            seen.blurred = true;
        }
        if (engine::GameObject* camera = Find("Stage/StageCamera")) {
            const engine::Vector3 at = camera->transform().LocalPosition();
            if (at.x != 0.0f || at.y != 0.0f) {
                if (!seen.shook) {
                    KeepScreenshot("staging_shake.png");
                }
                seen.shook = true;
            }
        }
        if (engine::GameObject* background = Find("Stage/Background")) {
            seen.panned = seen.panned || background->transform().LocalPosition().x > 0.5f;
        }
        if (engine::GameObject* strip = NodeParser::sceneData.reactionSnackBar.Get();
            strip && strip->activeSelf()) {
            seen.reacted = true;
        }
    }

    void KeepScreenshot(const std::string& name) {
        if (const char* folder = std::getenv("VARMO_SCREENSHOT_DIR")) {
            static_cast<engine::HeadlessBackend*>(run.app.GetBackend())
                ->SaveScreenshot((std::filesystem::path(folder) / name).string());
        }
    }
};

// The clips each source was started with, in order.
std::vector<std::string> ClipsPlayedOn(const engine::SilentAudioDevice& device, const std::string& source) {
    std::map<engine::AudioDevice::Voice, std::string> labels;
    std::vector<std::string> clips;
    for (const Call& call : device.Calls()) {
        if (call.kind == CallKind::CreateVoice) {
            labels[call.voice] = call.label;
        } else if (call.kind == CallKind::Play && labels[call.voice] == source &&
                   (clips.empty() || clips.back() != call.clip)) {
            clips.push_back(call.clip);
        }
    }
    return clips;
}

TEST(StagingTest, AFirstChapterPansShowsArtBleedsShakesAndPlaysItsMelodiesAmbienceAndEffects) {
    engine::SilentAudioDevice device;
    engine::AudioDevice::SetCurrent(&device);
    DataFolder folder;
    StagingReader reader(folder.Path());
    ASSERT_TRUE(reader.run.RunUntilFirstSceneChosen());
    ASSERT_TRUE(reader.RunUntil([&] { return reader.run.app.Scenes().ActiveSceneName() == "Onboarding"; }));
    ASSERT_TRUE(reader.Tap("Onboarding/GreetingsPanel/Card/ClaimButton"));
    for (int line = 0; line < 5; ++line) {
        ASSERT_TRUE(reader.Tap("Onboarding/NakedPanel/TapArea"));
    }
    ASSERT_TRUE(reader.Tap("Onboarding/NakedPanel/Answer2Frame"));
    ASSERT_TRUE(reader.RunUntil([&] { return reader.run.app.Scenes().ActiveSceneName() == "Story"; }));
    ASSERT_EQ(reader.run.Manager().GetBookName(), "Amber Gate");

    ASSERT_TRUE(reader.ReadChapterWatchingTheStage());

    // The stranger's glimpse: base, main character and his variant; his custom hair is not chosen yet.
    EXPECT_EQ(reader.seen.mostArtLayers, 3u);
    EXPECT_EQ(reader.seen.artsShown, (std::set<std::size_t>{2, 3})) << "the letter, then the glimpse";
    EXPECT_TRUE(reader.run.log.Contains(engine::LogLevel::Error, "the layer is left out"));
    EXPECT_TRUE(reader.seen.bled);
    EXPECT_TRUE(reader.seen.blurred);
    EXPECT_TRUE(reader.seen.shook);
    EXPECT_TRUE(reader.seen.panned);
    EXPECT_TRUE(reader.seen.reacted);
    EXPECT_EQ(ClipsPlayedOn(device, "MelodySource"),
              (std::vector<std::string>{"MelodyCalm", "MelodyMystery"}));
    EXPECT_EQ(ClipsPlayedOn(device, "BackSoundSource"), std::vector<std::string>{"AmbienceForest"});
    const std::vector<std::string> effects = ClipsPlayedOn(device, "EffectSource");
    EXPECT_EQ(std::set<std::string>(effects.begin(), effects.end()),
              (std::set<std::string>{"EffectTap", "EffectDoor", "EffectWhoosh"}));
    engine::AudioDevice::SetCurrent(nullptr);
}

} // namespace
} // namespace varmo
