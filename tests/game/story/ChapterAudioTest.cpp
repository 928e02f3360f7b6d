/*
 * Checks which melody and background sound a chapter opens with, given the ids stored in the
 * settings for the book. A test must write both ids before it calls OpenChapter, which fills the
 * static content, loads a story scene and lets it run. The clip on each audio source is then
 * compared by name.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/stage/AudioSorceManager.h"
#include "game/story/NodeParser.h"
#include "tests/game/support/GraphBuilder.h"
#include "tests/game/support/StoryHarness.h"

#include <gtest/gtest.h>
#include <string>

namespace varmo::test {
namespace {

// A "Story" scene with the chapter audio beside the driver, whose chapter waits on an art at its start.
class ChapterAudioTest : public ::testing::Test {
protected:
    ChapterAudioTest() {
        const std::string folder = std::string(VARMO_TEST_CONTENT_DIR) + "/audio/";
        for (const char* clip : {"melody_0", "melody_1", "ambience_0", "ambience_1"}) {
            // The key has no file extension, since the data sets below name their clips that way.
            clips[clip] = engine::AudioClip::FromFile(folder + clip + ".wav");
        }
    }

    void OpenChapter() {
        NodeParser::content.clips = clips;
        // Two entries in each list make 0 and 1 the known ids; the second test uses 5 and -1 to
        // fall outside them.
        NodeParser::content.melodyData.resize(2);
        NodeParser::content.melodyData[0].audioClip = "melody_0";
        NodeParser::content.melodyData[1].audioClip = "melody_1";
        NodeParser::content.audioData.audioBackgroundsList.resize(2);
        NodeParser::content.audioData.audioBackgroundsList[0].audioClip = "ambience_0";
        NodeParser::content.audioData.audioBackgroundsList[1].audioClip = "ambience_1";
        NodeParser::content.subChapters.push_back(GraphBuilder("Amber Gate0Rus0")
                                                      .Step("I_AStartNode", 0, 1)
                                                      .Step("B_DArtShowNode", 1, 2, {{"time", 0}})
                                                      .Node("I_BEndNode", 2)
                                                      .Build());
        // The scene is built by this callback when it is loaded, so audio stays null until then.
        // The pointer does not own the manager, which belongs to the scene object.
        story.startup.app.Scenes().Register("Story", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Stage");
            NodeParser::Fields fields;
            audio = &AudioSorceManager::Create(root);
            fields.parseEntry.audioSorceManager = audio;
            // The parser is added last, when its fields already hold the audio manager it is to
            // use.
            engine::GameObject::Create("NodeParser").AddComponent<NodeParser>(fields);
        });
        story.startup.app.Scenes().Load("Story");
        story.Advance(1.5);
    }

    static std::string ClipOf(const engine::Ref<engine::AudioSource>& source) {
        // A source without a clip gives a fixed text, so a silent source can be compared without
        // following a null pointer.
        return source->clip() ? source->clip()->Name() : "(none)";
    }

    StoryHarness story;
    std::unordered_map<std::string, std::shared_ptr<const engine::AudioClip>> clips;
    AudioSorceManager* audio = nullptr;
};

TEST_F(ChapterAudioTest, AChapterOpensOnTheBooksLastMelodyAndBackgroundSound) {
    story.settings.SetInt("melody_soundAmber Gate", 1);
    story.settings.SetInt("background_soundAmber Gate", 0);

    OpenChapter();

    EXPECT_EQ(ClipOf(audio->GetFields().audioSourceMelody), "melody_1");
    EXPECT_EQ(ClipOf(audio->GetFields().audioSourceBack), "ambience_0");
    EXPECT_TRUE(audio->GetFields().audioSourceBack->isPlaying());
}

TEST_F(ChapterAudioTest, AStoppedOrUnknownSoundOpensTheChapterSilentAndTheChapterStillPlays) {
    story.settings.SetInt("melody_soundAmber Gate", 5);
    story.settings.SetInt("background_soundAmber Gate", -1);

    OpenChapter();

    EXPECT_EQ(ClipOf(audio->GetFields().audioSourceMelody), "(none)");
    EXPECT_EQ(ClipOf(audio->GetFields().audioSourceBack), "(none)");
    EXPECT_EQ(story.settings.GetInt("melody_soundAmber Gate"), 5) << "a refused id is not stored over";
    // The one handler is the art waiting for a tap, which shows that the refused ids did not stop
    // the chapter on its way there.
    EXPECT_EQ(NodeParser::InputClicked.HandlerCount(), 1) << "the chapter reached its art";
}

} // namespace
} // namespace varmo::test
