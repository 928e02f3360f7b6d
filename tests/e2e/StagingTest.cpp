#include "engine/audio/AudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/story/NodeParser.h"
#include "tests/e2e/Reader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;
using e2e::Reader;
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
    int reactions = 0;
    bool panned = false;
};

// Looks at the stage of the open chapter and keeps what it saw (with VARMO_SCREENSHOT_DIR set, also a
// picture of each first sight).
class StageWatcher {
public:
    explicit StageWatcher(ProgramRun& run) : _run(run) {}

    void Look() {
        if (engine::GameObject* art = Find("Stage/StageCamera/Art"); art && art->ChildCount() > 0) {
            engine::GameObject* cover = Find("StageFade/BlackPanel");
            const auto layers = static_cast<std::size_t>(art->ChildCount());
            if (cover && !cover->activeSelf() && seen.artsShown.insert(layers).second) {
                KeepScreenshot("staging_art_" + std::to_string(layers) + ".png");
            }
            seen.mostArtLayers = std::max(seen.mostArtLayers, layers);
        }
        if (engine::GameObject* red = Find("StageFade/RedOverlay"); red && red->activeSelf()) {
            FirstSight(seen.bled, "staging_bleed.png");
        }
        if (engine::GameObject* blur = Find("Stage/StageCamera/Blur"); blur && blur->activeSelf()) {
            FirstSight(seen.blurred, "staging_blur.png");
        }
        if (engine::GameObject* camera = Find("Stage/StageCamera")) {
            const engine::Vector3 at = camera->transform().LocalPosition();
            if (at.x != 0.0f || at.y != 0.0f) {
                FirstSight(seen.shook, "staging_shake.png");
            }
        }
        if (engine::GameObject* background = Find("Stage/Background")) {
            seen.panned = seen.panned || background->transform().LocalPosition().x > 0.5f;
        }
        engine::GameObject* strip = NodeParser::sceneData.reactionSnackBar.Get();
        const bool reacting = strip && strip->activeSelf();
        if (reacting && !_wasReacting) {
            ++seen.reactions;
        }
        // The strip is well on its way in by the next line's first tap.
        _reactingLooks = reacting ? _reactingLooks + 1 : 0;
        if (_reactingLooks == 3) {
            KeepScreenshot("staging_reaction_" + std::to_string(seen.reactions) + ".png");
        }
        _wasReacting = reacting;
    }

    StageWatch seen;

private:
    engine::GameObject* Find(std::string_view path) { return _run.app.Scenes().ActiveScene().Find(path); }

    void FirstSight(bool& seenBefore, const std::string& picture) {
        if (!seenBefore) {
            KeepScreenshot(picture);
        }
        seenBefore = true;
    }

    void KeepScreenshot(const std::string& name) { _run.KeepScreenshot(name); }

    ProgramRun& _run;
    bool _wasReacting = false;
    int _reactingLooks = 0;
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
    Reader reader(folder.Path());
    ASSERT_TRUE(reader.OnboardIntoFirstBook());
    ASSERT_EQ(reader.run.Manager().GetBookName(), "Amber Gate");
    StageWatcher watcher(reader.run);

    ASSERT_TRUE(reader.ReadChapter([&] { watcher.Look(); }));

    // The stranger's glimpse: base, main character and his variant; his custom hair is not chosen yet.
    EXPECT_EQ(watcher.seen.mostArtLayers, 3u);
    EXPECT_EQ(watcher.seen.artsShown, (std::set<std::size_t>{2, 3})) << "the letter, then the glimpse";
    EXPECT_TRUE(reader.run.log.Contains(engine::LogLevel::Error, "the layer is left out"));
    // The chapter loads only the stage pictures its nodes name; every one it shows is among them.
    EXPECT_FALSE(reader.run.log.Contains(engine::LogLevel::Error, "the open chapter has no picture"));
    EXPECT_TRUE(watcher.seen.bled);
    EXPECT_TRUE(watcher.seen.blurred);
    EXPECT_TRUE(watcher.seen.shook);
    EXPECT_TRUE(watcher.seen.panned);
    EXPECT_EQ(watcher.seen.reactions, 2) << "Mira's and the stranger's";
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
