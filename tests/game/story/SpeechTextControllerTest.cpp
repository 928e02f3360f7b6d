/*
 * Checks how a dialog line appears in the box and when the reader's taps are shut off meanwhile.
 * The fixture builds a tap zone and a dialog box on one canvas, and tests call StartSpeech, run
 * frames and read the label. The label holds the full text from the start, and typing only raises
 * its visible character count, with -1 meaning no limit. While a line types, both the zone's
 * raycast target and a static flag of NodeParser are off. Ending, replacing or hiding the line has
 * to turn both back on.
 */
#include "game/story/ui/SpeechTextController.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/NodeParser.h"
#include "game/story/ParseEntry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace varmo {
namespace {

// The dialog box on a portrait canvas with the chapter's tap zone under it.
class SpeechTextTest : public ::testing::Test {
protected:
    // The zone must exist before the dialog box, since Create takes a reference to it. The static
    // flag outlives each fixture, so it is set here and again in the destructor; otherwise a test
    // that leaves it false would change the start of the next one.
    SpeechTextTest() {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        engine::RectTransform& zoneRect = engine::RectTransform::Create("InputZone", canvas.gameObject());
        zoneRect.FillParent();
        zone = &zoneRect.gameObject().AddComponent<engine::Image>();
        speech = &SpeechTextController::Create(canvas.gameObject(), *zone, scene);
        label = speech->gameObject().GetComponent<engine::Text>();
        NodeParser::customizationAllowedText = true;
        app.RunFrames(1);
    }
    ~SpeechTextTest() override { NodeParser::customizationAllowedText = true; }

    // Runs frames until the typing ends, recording each new visible count; fails after a second.
    std::vector<int> TypedCounts() {
        // The count at the call goes in first, because StartSpeech shows the first word before a
        // frame has run. Frames that leave the count unchanged add nothing, so the list doesn't
        // depend on how many frames a word takes.
        std::vector<int> counts{label->maxVisibleCharacters()};
        for (int frame = 0; frame < 60 && speech->IsTyping(); ++frame) {
            app.RunFrames(1);
            if (label->maxVisibleCharacters() != counts.back()) {
                counts.push_back(label->maxVisibleCharacters());
            }
        }
        EXPECT_FALSE(speech->IsTyping());
        return counts;
    }

    // A tap needs both switches on, so a test that finds this true knows that neither was left
    // off.
    bool TapsAllowed() const { return zone->raycastTarget() && NodeParser::customizationAllowedText; }

    engine::Application app;
    // Declared after app, so the application is constructed before the canvas and destroyed after
    // this reference and the pointers below are gone.
    engine::Canvas& canvas = engine::Canvas::Create("Canvas");
    ParseEntry scene;
    engine::Image* zone = nullptr;
    SpeechTextController* speech = nullptr;
    engine::Text* label = nullptr;
};

// A double space gives an empty piece between the words, a trailing space gives one at the end,
// and an empty line gives one empty piece rather than none.
TEST(SpeechTextSplit, SplitsAtEverySpaceKeepingEmptyPieces) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"one", {"one"}},
        {"two words", {"two", "words"}},
        {"two  spaces", {"two", "", "spaces"}},
        {"trailing ", {"trailing", ""}},
        {"", {""}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SpeechTextController::SplitWords(test.line), test.words) << "'" << test.line << "'";
    }
}

TEST_F(SpeechTextTest, TypesWordByWordCountingCharactersWithoutTags) {
    struct Case {
        std::string line;
        std::string finalText;
        // The visible count after each piece, then the whole text.
        std::vector<int> counts;
    };
    // Each piece counts its visible characters plus one space. "Hello", "", "big" and "world" add
    // 6, 1, 4 and 6, giving 6, 7, 11 and 17. Tags count as nothing, so "<b>Bold</b>" adds 5.
    // Cyrillic letters count as one each, not as their UTF-8 bytes, so "Привет" adds 7.
    const std::vector<Case> cases = {
        {"Hello  big world", "Hello  big world ", {6, 7, 11, 17, -1}},
        {"<b>Bold</b> and <color=#FF0000>red</color>", "<b>Bold</b> and <color=#FF0000>red</color> ", {5, 9, 13, -1}},
        {"Привет мир", "Привет мир ", {7, 11, -1}},
    };
    for (const Case& test : cases) {
        speech->StartSpeech(test.line, false);
        // The whole text, with the space added after the last piece, is in the label before any
        // frame runs.
        EXPECT_EQ(label->text(), test.finalText);
        EXPECT_FALSE(zone->raycastTarget()) << test.line;
        EXPECT_FALSE(NodeParser::customizationAllowedText) << test.line;
        EXPECT_EQ(TypedCounts(), test.counts) << test.line;
        EXPECT_TRUE(TapsAllowed()) << test.line;
    }
}

TEST_F(SpeechTextTest, ALineKeepsTheLargestSizeWhileTheBoxHasRoomTypedOrWhole) {
    struct Case {
        const char* name;
        std::string line;
        bool fitsAtLargest;
    };
    const std::string sentence = "Ночь была тихой, и над рекой поднимался туман. ";
    const std::vector<Case> cases = {
        {"one word", "Тишина.", true},
        {"one line", "Над рекой поднимался туман.", true},
        {"three lines", sentence + sentence + sentence, true},
        {"ten lines",
         sentence + sentence + sentence + sentence + sentence + sentence + sentence + sentence + sentence +
             sentence,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The line shown whole sets the reference size. The typed run must match it after its
        // first frame and again at the end, so the text never jumps in size while words appear.
        speech->StartSpeech(test.line, true);
        app.RunFrames(1);
        const float whole = label->ResolvedFontSize();
        speech->StartSpeech(test.line, false);
        app.RunFrames(1);
        EXPECT_EQ(label->ResolvedFontSize(), whole) << "typing changed the size";
        // The ten-sentence line has 80 words and an empty last piece, which at 0.02 s each take
        // over 1.6 s. That is more than the 60 frames of TypedCounts, hence the larger limit here.
        ASSERT_TRUE(app.RunUntil([this] { return !speech->IsTyping(); }, 600));
        EXPECT_EQ(label->ResolvedFontSize(), whole);
        if (test.fitsAtLargest) {
            EXPECT_EQ(whole, 44.0f);
        } else {
            EXPECT_LT(whole, 44.0f);
        }
    }
}

TEST_F(SpeechTextTest, TypingTakesAboutTheWordTimeForEachWord) {
    speech->StartSpeech("one two three four five six seven eight nine ten", false);
    const double start = app.GameTime();
    // Ten words need at least 10 * 0.02 = 0.2 s, so at 0.15 s the typing must still be going on.
    app.Advance(0.15);
    EXPECT_TRUE(speech->IsTyping());
    EXPECT_FALSE(zone->raycastTarget());
    ASSERT_TRUE(app.RunUntil([this] { return !speech->IsTyping(); }, 120));
    // Each word waits at least its 0.02 s and at most one frame more.
    const double took = app.GameTime() - start;
    EXPECT_GE(took, 10 * SpeechTextController::wordSeconds);
    EXPECT_LE(took, 10 * (SpeechTextController::wordSeconds + 1.0 / app.TargetFrameRate()) + 0.02);
}

// With no typing to stop, short mode must not touch the switches in either direction: taps closed
// by something else stay closed, and open taps stay open. The text also gets no added trailing
// space.
TEST_F(SpeechTextTest, ShortModeShowsTheLineAtOnceAndLeavesTheTapsAsTheyWere) {
    zone->SetRaycastTarget(false);
    NodeParser::customizationAllowedText = false;
    speech->StartSpeech("All  at once", true);
    EXPECT_EQ(label->text(), "All  at once");
    EXPECT_EQ(label->maxVisibleCharacters(), -1);
    EXPECT_FALSE(speech->IsTyping());
    EXPECT_FALSE(zone->raycastTarget());
    EXPECT_FALSE(NodeParser::customizationAllowedText);

    zone->SetRaycastTarget(true);
    NodeParser::customizationAllowedText = true;
    speech->StartSpeech("Again", true);
    EXPECT_TRUE(TapsAllowed());
}

// Here the running typing has closed the taps, so the short line must open them again at once. The
// half second afterwards would show a leftover typing step changing the count or the switches.
TEST_F(SpeechTextTest, AShortLineStartedWhileTypingCutsTheTypingOff) {
    speech->StartSpeech("a long line of many words that types for a while", false);
    app.RunFrames(2);
    ASSERT_TRUE(speech->IsTyping());
    speech->StartSpeech("Back", true);
    EXPECT_TRUE(TapsAllowed());
    app.Advance(0.5);
    EXPECT_EQ(label->text(), "Back");
    EXPECT_EQ(label->maxVisibleCharacters(), -1);
    EXPECT_TRUE(TapsAllowed());
}

TEST_F(SpeechTextTest, ATypedLineStartedWhileTypingReplacesTheOldTyping) {
    speech->StartSpeech("first line with quite a few words in it to type", false);
    app.RunFrames(3);
    speech->StartSpeech("second line", false);
    // No frame has run since the second call, so 7 ("second" and its space) comes from StartSpeech
    // itself. The old line would have given 6 and 11, so the exact list 7, 12, -1 also shows that
    // its typing no longer writes to the label.
    EXPECT_EQ(label->maxVisibleCharacters(), 7);
    EXPECT_FALSE(zone->raycastTarget());
    EXPECT_EQ(TypedCounts(), (std::vector<int>{7, 12, -1}));
    EXPECT_EQ(label->text(), "second line ");
    EXPECT_TRUE(TapsAllowed());
}

TEST_F(SpeechTextTest, HidingTheBoxWhileTypingGivesTheTapsBack) {
    speech->StartSpeech("a line that is cut off by the box going away", false);
    app.RunFrames(2);
    scene.visualUI->SetActive(false);
    // Checked with no frame in between: the typing stops inside SetActive. Showing the box again
    // doesn't resume it, and the line stands whole.
    EXPECT_FALSE(speech->IsTyping());
    EXPECT_TRUE(TapsAllowed());
    scene.visualUI->SetActive(true);
    app.Advance(0.5);
    EXPECT_TRUE(TapsAllowed());
    EXPECT_EQ(label->maxVisibleCharacters(), -1);
}

// Typing asked for in a hidden box falls back to the result of short mode, without the trailing
// space, so the taps are not closed for a line nobody sees being typed.
TEST_F(SpeechTextTest, AHiddenBoxShowsTheLineWholeWithoutBlockingTaps) {
    scene.visualUI->SetActive(false);
    speech->StartSpeech("not typed", false);
    EXPECT_EQ(label->text(), "not typed");
    EXPECT_FALSE(speech->IsTyping());
    EXPECT_TRUE(TapsAllowed());
}

// The anchors are inactive children of the box's root, while the root itself stays active.
TEST_F(SpeechTextTest, BuildsTheFiveHiddenAnchorsAndPublishesTheReferences) {
    const std::vector<engine::GameObject*> anchors = {scene.storytellerPoint.Get(), scene.characterSpeakPoint.Get(),
                                                       scene.characterMindPoint.Get(), scene.npcPoint.Get(),
                                                       scene.npcMindPoint.Get()};
    for (engine::GameObject* anchor : anchors) {
        ASSERT_NE(anchor, nullptr);
        EXPECT_FALSE(anchor->activeSelf()) << anchor->name();
        EXPECT_EQ(anchor->Parent(), scene.visualUI.Get());
    }
    EXPECT_EQ(scene.speechTextController.Get(), speech);
    ASSERT_NE(scene.nameText.Get(), nullptr);
    EXPECT_TRUE(scene.visualUI->activeSelf());
}

} // namespace
} // namespace varmo
