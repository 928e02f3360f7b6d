/*
 * Checks how a chapter closes: the summary panel with its rating and reward pages, the nodes that
 * change balances or unlock achievements, and the video that doubles the reward. Most node tests
 * place one node between a start node and a safe node, enter it, and read from the stored node
 * whether the chapter waited or went on. ChapterEndStage builds the panel on a canvas, and
 * RewardPage goes further and brings that panel to its reward page. Scene data, sprites and events
 * are static members shared with the code under test, so the fixtures fill them before building
 * and clear the events afterwards. Database faults, connectivity and ad results are scripted
 * before the tap they should affect.
 */
#include "engine/core/GameObject.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/stage/BackgroundHandler.h"
#include "game/stage/CameraController.h"
#include "game/story/AnswerStage.h"
#include "game/story/NodeParser.h"
#include "game/story/ending/ChapterEndWidgets.h"
#include "game/story/ending/ChapterFinishedPanel.h"
#include "game/story/ending/RatingPanel.h"
#include "game/story/ending/RewardText.h"
#include "game/story/ending/StatChapterFinishedInfo.h"
#include "game/story/nodes/ChapterEndNodes.h"
#include "game/story/nodes/ValidationReport.h"
#include "game/story/popup/AchievementPopUp.h"
#include "game/story/ui/BannerAdUI.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

// The tests compare StoredNode with these two numbers: 5 means that the chapter still stands at
// the node under test, 10 that it has moved on to the safe node.
constexpr int EndNodeIndex = 5;
constexpr int AfterIndex = 10;

// A start, the node under test (index 5), a safe node (10) that records itself, and the sub-chapter end.
json OneNodeGraph(const std::string& type, const json& fields) {
    return {{"formatVersion", 1},
            {"nodes",
             {{{"type", "I_AStartNode"},
               {"index", 0},
               {"fields", json::object()},
               {"ports", {{"exit", {{{"node", EndNodeIndex}, {"port", "entry"}}}}}}},
              {{"type", type},
               {"index", EndNodeIndex},
               {"fields", fields},
               {"ports", {{"exit", {{{"node", AfterIndex}, {"port", "entry"}}}}}}},
              {{"type", "H_ASafeNode"},
               {"index", AfterIndex},
               {"fields", json::object()},
               {"ports", {{"exit", {{{"node", 99}, {"port", "entry"}}}}}}},
              {{"type", "I_DEndSubChapterNode"},
               {"index", 99},
               {"fields", json::object()},
               {"ports", json::object()}}}}};
}

// The answer stage with the chapter-end panel built on its canvas, as the "Story" scene builds it, and the
// chapter's interface pictures decoded.
class ChapterEndStage {
public:
    // The order matters: Build looks the pictures up through NodeParser::FindSprite and passes the
    // banner on, so the sprites must be in the shared content and the banner must exist before it
    // runs.
    ChapterEndStage() {
        for (const char* key : {"IconCrystal", "IconLamp", "IconStar"}) {
            auto load = stage.sprites.Load(key);
            NodeParser::content.sprites[key] = stage.harness.Await(load);
        }
        gameUI = engine::GameObject::Create("GameUI");
        banner = engine::GameObject::Create("BannerAd").AddComponent<BannerAdUI>(&stage.harness.ads);
        NodeParser::sceneData.gameUI = gameUI;
        Build();
    }
    // The event is static and outlives the stage. Handlers left on it would belong to a panel or
    // node that is gone when the next test raises it.
    ~ChapterEndStage() { ChapterFinishedPanel::ChapterRewardGot.Clear(); }

    // May be called again to get a fresh panel, as when a chapter is reopened at its end. The
    // panel is then found through the shared scene data.
    void Build() {
        ChapterEndWidgets::Build(*stage.canvas, NodeParser::sceneData,
                                 {NodeParser::FindSprite("IconCrystal"), NodeParser::FindSprite("IconLamp"),
                                  NodeParser::FindSprite("IconStar")},
                                 banner);
    }

    // Looks the panel up on every call instead of keeping a reference, so that after another Build
    // the helpers work on the new panel.
    engine::GameObject& Panel() const { return *NodeParser::sceneData.chapterFinishedPanel; }
    // Throws for an unknown path, naming it, so callers can use the result without a null check.
    // Text and Button still rely on the object having the component they ask for.
    engine::GameObject& Find(const std::string& path) const {
        engine::GameObject* found = Panel().Find(path);
        if (!found) {
            throw std::out_of_range("no " + path + " on the chapter-end panel");
        }
        return *found;
    }
    std::string Text(const std::string& path) const {
        return Find(path).GetComponent<engine::Text>()->text();
    }
    engine::Button& Button(const std::string& path) const {
        return *Find(path).GetComponent<engine::Button>();
    }
    // Turns to the reward page, as a rating does.
    void ShowRewardPage() {
        // Switches the pages directly, so no rating is stored or reported on the way.
        Find("RatingPage").SetActive(false);
        Find("RewardPage").SetActive(true);
    }
    // Shows the panel, as the chapter-end node does, and lets the fill settle.
    void Show() {
        Panel().SetActive(true);
        stage.RunSeconds(0.5);
    }
    // The rows of the stat block as "name value change".
    std::vector<std::string> StatRows() const {
        // Rows come out in child order, with "|" for a divider. The space between name and value
        // is added here, while the change text brings its own: "Courage", "7" and " (+3)" give
        // "Courage 7 (+3)".
        std::vector<std::string> rows;
        engine::GameObject& stats = Find("RewardPage/Stats");
        for (int child = 0; child < stats.ChildCount(); ++child) {
            engine::GameObject& row = stats.Child(child);
            if (row.name() == ChapterFinishedPanel::StatDividerTemplate) {
                rows.push_back("|");
                continue;
            }
            rows.push_back(row.Find("StatName")->GetComponent<engine::Text>()->text() + " " +
                           row.Find("Value")->GetComponent<engine::Text>()->text() +
                           row.Find("AddValue")->GetComponent<engine::Text>()->text());
        }
        return rows;
    }
    void UseBook(const Book& book) { stage.harness.Manager().SetCurrentBook(book); }
    // Returns a copy. A test edits it and hands it back through UseBook, as the edits alone do not
    // reach the manager.
    Book CurrentBook() const { return *stage.harness.Manager().GetCurrentBook(); }

    test::AnswerStage stage;
    engine::Ref<engine::GameObject> gameUI;
    engine::Ref<BannerAdUI> banner;
};

Book BookWithChapters(const std::vector<std::pair<int, std::string>>& chapters) {
    Book book;
    book.name = "Amber Gate";
    Season season;
    for (const auto& [id, name] : chapters) {
        Chapter chapter;
        chapter.chapterId = id;
        chapter.chapterName = name;
        season.chapters.push_back(chapter);
    }
    // The same chapters stand in both seasons, so a lookup by chapter id finds the same name in
    // either.
    book.seasons = {season, season};
    return book;
}

// Fractions and leftover seconds are cut, not rounded: 61.9 s shows 1 minute, and 3725 s is 1 hour
// with 125 s left, shown as 2 minutes. Hours are not folded into days, so 90000 s shows 25 hours,
// and a negative time shows as zero.
TEST(ChapterEndFormatTest, PlayTimeShowsMinutesAndFromAnHourOnTotalHours) {
    struct Case {
        float seconds;
        const char* shown;
    };
    for (const Case& c :
         {Case{0.0f, "0 мин"}, Case{59.0f, "0 мин"}, Case{61.9f, "1 мин"}, Case{3599.0f, "59 мин"},
          Case{3725.0f, "1 ч 2 мин"}, Case{90000.0f, "25 ч 0 мин"}, Case{-3.0f, "0 мин"}}) {
        EXPECT_EQ(ChapterFinishedPanel::PlayTimeText(c.seconds), c.shown) << c.seconds << " s";
    }
}

// Halves go to the even neighbour: 25 gives 2.5 and shows 2, 35 gives 3.5 and shows 4, 45 gives
// 4.5 and shows 4. Other fractions round as usual, so 14 shows 1 and 16 shows 2. Plain rounding up
// of halves would fail on 25 and 45.
TEST(ChapterEndFormatTest, CashbackIsATenthOfTheSpendWithHalvesToEven) {
    struct Case {
        int spent;
        const char* shown;
    };
    for (const Case& c : {Case{25, "2"}, Case{35, "4"}, Case{15, "2"}, Case{14, "1"}, Case{0, "0"},
                          Case{45, "4"}, Case{16, "2"}, Case{1234, "123"}}) {
        EXPECT_EQ(ChapterFinishedPanel::CashbackText(c.spent), c.shown) << c.spent << " crystals spent";
    }
}

// Only a gain gets a plus sign. Zero and losses get a space in its place, and a loss also carries
// its own minus, which is why -2 reads " ( -2)".
TEST(ChapterEndFormatTest, AStatChangeShowsItsSignOrASpace) {
    EXPECT_EQ(StatChapterFinishedInfo::ChangeText(3), " (+3)");
    EXPECT_EQ(StatChapterFinishedInfo::ChangeText(1), " (+1)");
    EXPECT_EQ(StatChapterFinishedInfo::ChangeText(0), " ( 0)");
    EXPECT_EQ(StatChapterFinishedInfo::ChangeText(-2), " ( -2)");
}

// The limit counts characters, not bytes: the 24-character name takes far more than 25 bytes in
// UTF-8 and must still stay whole. From 25 characters on, the first 25 are kept and followed by
// dots and a line break, even when nothing was cut off.
TEST(ChapterEndFormatTest, TheChapterNameIsQuotedAndCroppedFromTwentyFiveCharacters) {
    const std::string twentyFour = "Двадцать четыре символа.";
    const std::string twentyFive = "Двадцать пять символов!!!";
    const Book book =
        BookWithChapters({{0, "Письмо"}, {1, twentyFour}, {2, twentyFive}, {3, twentyFive + " и ещё"}});
    EXPECT_EQ(ChapterFinishedPanel::ChapterNameText(book, 0), "\"Письмо\"");
    EXPECT_EQ(ChapterFinishedPanel::ChapterNameText(book, 1), "\"" + twentyFour + "\"");
    EXPECT_EQ(ChapterFinishedPanel::ChapterNameText(book, 2), "\"" + twentyFive + "...\n\"");
    EXPECT_EQ(ChapterFinishedPanel::ChapterNameText(book, 3), "\"" + twentyFive + "...\n\"");
    // No chapter has the id 7, and the missing name comes back as an empty optional rather than as
    // empty quotes.
    EXPECT_EQ(ChapterFinishedPanel::ChapterNameText(book, 7), std::nullopt);
}

TEST(ChapterFinishedPanelTest, TheSummaryShowsTimeNameCashbackAndCreditsTheLampOncePerChapter) {
    ChapterEndStage end;
    end.stage.SetEntry("lamp", "3");
    end.stage.SetEntry("Amber Gatechapter", "1");
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CASHBACK_IN_GAME_INT(), 35);
    NodeParser::secondsInGame = 3725.0f;

    end.Show();
    EXPECT_EQ(end.Text("RewardPage/TimeLine/Value"), "1 h 2 min");
    EXPECT_EQ(end.Text("RewardPage/CashbackLine/Value"), "4");
    EXPECT_EQ(end.Text("RewardPage/ChapterName"), "\"The Old Forest\"");
    EXPECT_TRUE(end.Find("RewardPage/LampLine").activeSelf());
    // Showing the panel is what credits the lamp, 3 to 4; no button has been pressed.
    EXPECT_EQ(end.stage.Entry("lamp"), "4");

    // Shown again, and a chapter reopened at its end builds a new panel: the lamp was given already.
    end.Panel().SetActive(false);
    end.Show();
    end.Build();
    end.Show();
    EXPECT_EQ(end.stage.Entry("lamp"), "4");
}

TEST(ChapterFinishedPanelTest, StatRowsFollowTheTallyTheBookKindAndWhenEachStatBecomesVisible) {
    struct Case {
        const char* what;
        BookStatsTypeEnum kind;
        // Pairs of stat id and change, joined by "|": "1:-2|0:3" lowers stat 1 by two and raises
        // stat 0 by three. The rows follow the order of this text, so stat 1 comes first there.
        std::string tally;
        // The chapter from which stat 1 may be shown. The test stands at chapter 1, so 0 lets the
        // stat appear and 3 holds it back.
        int secondStatVisibleFrom;
        // Kept apart from the rows, because a changed stat that is not yet visible gives a block
        // that is shown but has no rows.
        bool blockShown;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"two changed stats, one divider between",
         BookStatsTypeEnum::Both,
         "1:-2|0:3",
         0,
         true,
         {"Curiosity 5 ( -2)", "|", "Courage 7 (+3)"}},
        {"an unchanged stat gets no row",
         BookStatsTypeEnum::OnlyMC,
         "0:0|1:4",
         0,
         true,
         {"Curiosity 5 (+4)"}},
        {"a stat not yet visible gets no row",
         BookStatsTypeEnum::Both,
         "0:1|1:4",
         3,
         true,
         {"Courage 7 (+1)"}},
        {"only an invisible stat changed: the block stays, empty",
         BookStatsTypeEnum::Both,
         "1:4",
         3,
         true,
         {}},
        {"no change at all hides the block", BookStatsTypeEnum::Both, "0:0", 0, false, {}},
        {"an empty tally hides the block", BookStatsTypeEnum::Both, "", 0, false, {}},
        {"a book with relation stats only hides the block", BookStatsTypeEnum::OnlyNpc, "0:3", 0, false, {}},
        {"a book without stats hides the block", BookStatsTypeEnum::None, "0:3", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChapterEndStage end;
        Book book = end.CurrentBook();
        book.bookStatsType = c.kind;
        book.mcStats.at(1).chapterVisible = c.secondStatVisibleFrom;
        end.UseBook(book);
        end.stage.SetEntry("Amber Gatechapter", "1");
        // Values are stored by position, so stat 0 stands at 7 and stat 1 at 5. The rows show
        // these numbers unchanged next to the tally; the change is not added a second time.
        end.stage.SetEntry("Amber GatemcStats", "7|5|0|0|0");
        PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::MC_STATS_IN_GAME_STR(), c.tally);

        end.Show();
        EXPECT_EQ(end.Find("RewardPage/Stats").activeSelf(), c.blockShown);
        EXPECT_EQ(end.StatRows(), c.rows);
    }
}

// The two pages with a long chapter name and a stat block full of changes, saved where a person can look at
// them (varmo-screenshots in the temporary folder), with the checks that keep them on the screen.
TEST(ChapterFinishedPanelTest, ALongNameAndManyStatChangesStayOnTheScreen) {
    ChapterEndStage end;
    Book book = BookWithChapters({{0, "Очень длинное название главы, которое не помещается в строку"}});
    book.bookStatsType = BookStatsTypeEnum::Both;
    const std::vector<std::string> names = {"Смелость", "Любопытство", "Доброта",
                                            "Хитрость", "Сила воли",   "Обаяние и дружелюбие к незнакомцам"};
    std::string tally;
    for (std::size_t id = 0; id < names.size(); ++id) {
        McStat stat;
        stat.id = static_cast<int>(id);
        stat.visualName = names[id];
        stat.icon = "IconStar";
        book.mcStats.push_back(stat);
        // Even ids gain 12 and odd ids lose their own number, giving
        // "0:12|1:-1|2:12|3:-3|4:12|5:-5". No change is zero, so each of the six stats gets a row.
        tally +=
            (id ? "|" : "") + std::to_string(id) + ":" + std::to_string(id % 2 ? -static_cast<int>(id) : 12);
    }
    end.UseBook(book);
    end.stage.SetEntry("Amber Gatechapter", "0");
    end.stage.SetEntry("Amber GatemcStats", "7|5|120|3|0|44");
    PlayerPrefsHandler::Store().SetString(PlayerPrefsHandler::MC_STATS_IN_GAME_STR(), tally);
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CASHBACK_IN_GAME_INT(), 125);
    NodeParser::secondsInGame = 100000.0f;
    // No chapter-end node runs in this test, so the reward has to be set by hand.
    NodeParser::sceneData.rewardText->SetReward(10);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varmo-screenshots";
    std::filesystem::create_directories(folder);
    auto* backend = dynamic_cast<engine::RenderBackend*>(end.stage.harness.app.GetBackend());
    // Screenshots need the rendering backend. With any other backend the cast gives null, and the
    // test stops here instead of calling through it.
    ASSERT_NE(backend, nullptr);
    const engine::Rect screen{0.0f, 0.0f, 1080.0f, 1920.0f};
    // Allows half a unit on each side, so that rounding in the layout does not count as leaving
    // the frame.
    const auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
               inner.XMax() <= outer.XMax() + 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
    };
    const auto bounds = [&end](const std::string& path) {
        return engine::RectTransform::Of(end.Find(path)).CanvasBounds();
    };

    end.Show();
    end.Button("RatingPage/Stars/Star4").Click();
    end.stage.RunSeconds(0.2);
    EXPECT_TRUE(inside(bounds("RatingPage"), screen));
    backend->SaveScreenshot((folder / "chapter_end_rating.png").string());

    end.ShowRewardPage();
    end.stage.RunSeconds(0.5);
    // Six stats with a divider between neighbours make 6 + 5 = 11 rows.
    EXPECT_EQ(end.StatRows().size(), 2 * names.size() - 1);
    EXPECT_TRUE(inside(bounds("RewardPage"), screen));
    for (const char* part : {"ChapterName", "Stats", "DoubleButton", "RewardButton", "Reward"}) {
        EXPECT_TRUE(inside(bounds(std::string("RewardPage/") + part), bounds("RewardPage"))) << part;
    }
    backend->SaveScreenshot((folder / "chapter_end_reward.png").string());

    // A video that closes early opens the error pop-up over the page.
    platform::SimulatedAdMediation& ads = end.stage.harness.ads;
    ads.QueueShow({0.2, 1.0, platform::SimulatedAdMediation::ShowScript::Outcome::ClosedEarly, false});
    end.Button("RewardPage/DoubleButton").Click();
    end.stage.RunSeconds(2.0);
    engine::GameObject& error = *end.stage.canvas->Find(ChapterEndWidgets::AdErrorPopUpName);
    ASSERT_TRUE(error.activeSelf());
    backend->SaveScreenshot((folder / "chapter_end_reward_ad_error.png").string());
    // Hides the pop-up directly instead of through its button, which clears the page for the
    // second video.
    error.SetActive(false);

    // A watched one: the count-up half way, then the doubled reward.
    ads.QueueShow({0.2, 1.0, platform::SimulatedAdMediation::ShowScript::Outcome::WatchedToEnd, false});
    end.Button("RewardPage/DoubleButton").Click();
    end.stage.RunSeconds(2.5);
    // Collecting is held while the label is still counting, so the reader cannot leave in the
    // middle of the count.
    EXPECT_FALSE(end.Button("RewardPage/RewardButton").interactable());
    backend->SaveScreenshot((folder / "chapter_end_reward_counting.png").string());
    end.stage.RunSeconds(3.0);
    EXPECT_EQ(end.Text("RewardPage/Reward/Value"), "20");
    EXPECT_TRUE(inside(bounds("RewardPage/Reward/DoubledMark"), bounds("RewardPage")));
    backend->SaveScreenshot((folder / "chapter_end_reward_doubled.png").string());
}

// The reward passes from the node to the panel, and the tap then starts a database write. The
// chapter may leave the node only when that write has completed, so the test freezes the write and
// looks at the state in between.
TEST(ChapterFinishedNodeTest, TheNodeShowsThePanelWithItsRewardAndMovesOnOnlyOnceTheRewardIsCredited) {
    ChapterEndStage end;
    end.stage.SetEntry("crystal", "10");
    end.stage.LoadGraph(OneNodeGraph("H_BChapterFinishedNode", {{"backgroundPosition", 0.0},
                                                                {"backgroundName", "room"},
                                                                {"backgroundId", 0},
                                                                {"completeBonus", 6}}));
    end.stage.Enter(EndNodeIndex);
    EXPECT_TRUE(end.Panel().activeSelf());
    EXPECT_FALSE(end.gameUI->activeSelf());
    EXPECT_EQ(end.Text("RewardPage/Reward/Value"), "6");
    EXPECT_EQ(end.stage.Sent("chapter_end").size(), 1u);

    // The credit is held: two taps, and the chapter waits for the crystals.
    end.ShowRewardPage();
    // Holds the write that carries the credit, so it neither succeeds nor fails until it is
    // released.
    end.stage.harness.faults->Hold({std::nullopt, platform::DatabaseCall::UpdateChildren});
    engine::ui::Tap(end.Find("RewardPage/RewardButton"));
    end.Button("RewardPage/RewardButton").Click();
    end.stage.RunSeconds(1.0);
    EXPECT_EQ(end.stage.StoredNode(), EndNodeIndex);
    EXPECT_FALSE(end.Button("RewardPage/RewardButton").interactable());

    // The rule goes first, then the held calls are let through. With the rule still in force, a
    // later write of the same kind would be held again.
    end.stage.harness.faults->ClearRules();
    end.stage.harness.faults->ReleaseAll();
    end.stage.RunSeconds(1.0);
    // 10 + 6 = 16. Had the second tap been credited as well, the balance would be 22.
    EXPECT_EQ(end.stage.Entry("crystal"), "16");
    EXPECT_EQ(end.stage.StoredNode(), AfterIndex);
    // A late tap, after the chapter has moved on, must not pay again.
    end.Button("RewardPage/RewardButton").Click();
    end.stage.RunSeconds(1.0);
    EXPECT_EQ(end.stage.Entry("crystal"), "16");
}

// A failed credit must leave the reader a way to try again: the chapter stays at its node and the
// button is enabled once more. The second attempt then pays 10 + 4 = 14, so the failed one added
// nothing.
TEST(ChapterFinishedNodeTest, AFailedCreditIsReportedAndTheButtonTakesTapsAgain) {
    ChapterEndStage end;
    end.stage.SetEntry("crystal", "10");
    end.stage.LoadGraph(OneNodeGraph("H_BChapterFinishedNode", {{"backgroundId", 0}, {"completeBonus", 4}}));
    end.stage.Enter(EndNodeIndex);
    end.ShowRewardPage();
    end.stage.RunSeconds(1.0);

    end.stage.harness.faults->Fail({});
    end.Button("RewardPage/RewardButton").Click();
    end.stage.RunSeconds(1.0);
    EXPECT_EQ(end.stage.harness.CountLines("the reward was not credited"), 1);
    EXPECT_TRUE(end.Button("RewardPage/RewardButton").interactable());
    EXPECT_EQ(end.stage.StoredNode(), EndNodeIndex);

    // The fault stays in force until its rule is cleared, so this has to come before the second
    // click.
    end.stage.harness.faults->ClearRules();
    end.Button("RewardPage/RewardButton").Click();
    end.stage.RunSeconds(1.0);
    EXPECT_EQ(end.stage.Entry("crystal"), "14");
    EXPECT_EQ(end.stage.StoredNode(), AfterIndex);
}

TEST(ChapterFinishedNodeTest, TheClosingBackgroundStandsAtThePositionCutTowardZero) {
    for (const auto& [authored, shown] : {std::pair{2.7, 2}, std::pair{-2.7, -2}, std::pair{12.0, 12}}) {
        SCOPED_TRACE(authored);
        ChapterEndStage end;
        end.stage.ShowStage();
        end.stage.LoadGraph(
            OneNodeGraph("H_BChapterFinishedNode", {{"backgroundPosition", authored}, {"backgroundId", 0}}));
        end.stage.Enter(EndNodeIndex);
        end.stage.RunSeconds(0.5);
        EXPECT_EQ(NodeParser::sceneData.camera->Background()->currentBg().xPos, shown);
    }
}

TEST(ChapterFinishedNodeTest, APositionOffTheStageIsReported) {
    ChapterEndStage end;
    ChapterGraph& graph = end.stage.LoadGraph(
        OneNodeGraph("H_BChapterFinishedNode", {{"backgroundPosition", 12.5}, {"backgroundId", 0}}));
    ValidationReport report;
    // Validation works on the loaded graph alone; the node is never entered here.
    graph.FindByIndex(EndNodeIndex)->Validate(report);
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_NE(report.Messages()[0].find("Wrong background position in "), std::string::npos);
}

TEST(RatingPanelTest, TheChosenStarsAreStoredAtTheChapterAndReported) {
    ChapterEndStage end;
    end.stage.SetEntry("Amber Gatechapter", "2");
    end.Show();
    engine::Button& next = end.Button("RatingPage/ContinueButton");
    // There is no rating to send until a star is chosen, so the button to go on starts disabled.
    EXPECT_FALSE(next.interactable());

    end.Button("RatingPage/Stars/Star3").Click();
    EXPECT_TRUE(next.interactable());
    // Calls a star lit when it has the colour of the first star. That works as a reference because
    // any rating lights star 1.
    auto lit = [&end](int star) {
        return end.Find("RatingPage/Stars/Star" + std::to_string(star))
                   .GetComponent<engine::Image>()
                   ->color() == end.Find("RatingPage/Stars/Star1").GetComponent<engine::Image>()->color();
    };
    EXPECT_TRUE(lit(3));
    EXPECT_FALSE(lit(4));

    next.Click();
    // The second click must not send the rating again; the check below expects exactly one event.
    next.Click();
    end.stage.RunSeconds(1.0);
    // The chapter number picks the slot and the stars are its value: chapter 2 is the third slot,
    // and three stars put a 3 there. The other slots stay 0.
    EXPECT_EQ(end.stage.Entry("Amber Gaterating"), "0|0|3|0|0");
    EXPECT_EQ(end.stage.Sent("chapter_rate"),
              (std::vector<std::vector<std::string>>{{"Amber Gate", "2", "3"}}));
    EXPECT_FALSE(end.Find("RatingPage").activeSelf());
    EXPECT_TRUE(end.Find("RewardPage").activeSelf());
}

// The refill depends on a lamp being taken and the balance coming to exactly zero. Going from 1 to
// 0 refills, while 0 to -1 and 3 to 2 do not. The crystal case starts with no lamps at all and
// does not refill either, so an empty lamp balance alone is not enough.
TEST(CurrencyNodeTest, TheNodeChangesItsBalanceAndTakingTheLastLampRefillsTheFreeLamps) {
    struct Case {
        const char* what;
        const char* type;
        int value;
        const char* lampsBefore;
        const char* crystal;
        const char* lamp;
        bool refilled;
    };
    const std::vector<Case> cases = {
        {"the last lamp", "Lamp", -1, "1", "10", "0", true},
        {"a lamp of an empty balance stores -1 and refills nothing", "Lamp", -1, "0", "10", "-1", false},
        {"a lamp of several", "Lamp", -1, "3", "10", "2", false},
        {"crystals", "Crystal", 15, "0", "25", "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChapterEndStage end;
        end.stage.SetEntry("crystal", "10");
        end.stage.SetEntry("lamp", c.lampsBefore);
        end.stage.SetEntry("freeLamp", "0");
        end.stage.LoadGraph(
            OneNodeGraph("H_CStatisticChangeValueNode", {{"statisticType", c.type}, {"value", c.value}}));
        end.stage.Enter(EndNodeIndex);
        end.stage.RunSeconds(1.0);
        EXPECT_EQ(end.stage.StoredNode(), AfterIndex);
        EXPECT_EQ(end.stage.Entry("crystal"), c.crystal);
        EXPECT_EQ(end.stage.Entry("lamp"), c.lamp);
        EXPECT_EQ(end.stage.Entry("freeLamp"), c.refilled ? "2" : "0");
        // The refill, the running timer and the log line belong together: each case expects the
        // three of them or none.
        EXPECT_EQ(end.stage.harness.Manager().GetRemainingTime("freeLamp3h") > 0, c.refilled);
        EXPECT_EQ(end.stage.harness.CountLines("time before free Lamp") > 0, c.refilled);
    }
}

// Unlike the chapter-end node, which stays put when its credit fails, this node logs the failure
// and lets the story continue with the old balance.
TEST(CurrencyNodeTest, AFailedChangeIsReportedAndTheChapterGoesOn) {
    ChapterEndStage end;
    end.stage.SetEntry("crystal", "10");
    end.stage.LoadGraph(
        OneNodeGraph("H_CStatisticChangeValueNode", {{"statisticType", "Crystal"}, {"value", 5}}));
    end.stage.harness.faults->Fail({});
    end.stage.Enter(EndNodeIndex);
    end.stage.RunSeconds(1.0);
    EXPECT_EQ(end.stage.harness.CountLines("the crystal balance did not change"), 1);
    EXPECT_EQ(end.stage.StoredNode(), AfterIndex);
    end.stage.harness.faults->ClearRules();
    EXPECT_EQ(end.stage.Entry("crystal"), "10");
}

// The node waits only if it should show the achievement, the scene has a pop-up and the id is
// known. When one of these is missing the chapter goes on at once, since no tap of the reader
// would ever release it.
TEST(AchievementNodeTest, TheNodeUnlocksAndShowsItsAchievementOrGoesOnAtOnce) {
    struct Case {
        const char* what;
        bool showUI;
        bool scenePopUp;
        const char* id;
        bool waitsForTheReader;
    };
    const std::vector<Case> cases = {
        {"shown, the reader closes it", true, true, "AmberSecretPath", true},
        {"not shown", false, true, "AmberSecretPath", false},
        {"a scene without the pop-up", true, false, "AmberSecretPath", false},
        {"an id the table lacks closes the pop-up at once", true, true, "NoSuchAchievement", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChapterEndStage end;
        if (c.scenePopUp) {
            NodeParser::sceneData.achievementPopUp =
                AchievementPopUp::Create(*end.stage.canvas, NodeParser::FindSprite("IconCrystal"),
                                         NodeParser::FindSprite("IconLamp"), nullptr);
        }
        end.stage.LoadGraph(
            OneNodeGraph("H_FAchievementNode", {{"showUI", c.showUI}, {"achievementId", c.id}}));
        end.stage.Enter(EndNodeIndex);
        end.stage.RunSeconds(1.0);
        const std::vector<Achievement>& table = end.stage.harness.Manager().GetAchievements();
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&c](const Achievement& entry) { return entry.id == c.id; });
        // The unlock is checked for every id the table holds, so it has to happen even when
        // nothing is shown.
        if (found != table.end()) {
            EXPECT_EQ(found->state, AchievementState::Unlocked);
        }
        EXPECT_EQ(end.stage.StoredNode(), c.waitsForTheReader ? EndNodeIndex : AfterIndex);
        if (c.waitsForTheReader) {
            EXPECT_TRUE(NodeParser::sceneData.achievementPopUp->gameObject().activeSelf());
            EXPECT_FALSE(end.gameUI->activeSelf());
            // Stands for the reader closing the pop-up. This is what moves the chapter on and
            // brings the game interface back.
            NodeParser::sceneData.achievementPopUp->OnClick();
            end.stage.RunSeconds(0.5);
            EXPECT_EQ(end.stage.StoredNode(), AfterIndex);
            EXPECT_TRUE(end.gameUI->activeSelf());
        }
        // The event is static, so a handler of this case would otherwise still be there when the
        // next case raises it.
        AchievementPopUp::OnItemShownClicked.Clear();
    }
}

using AdScript = platform::SimulatedAdMediation::ShowScript;
using AdOutcome = AdScript::Outcome;

// A chapter end with a reward of 4 on its reward page, 10 crystals in the balance and a banner up.
class RewardPage {
public:
    // Entering the node sets the reward and shows the panel, so the pages can be switched only
    // after that. The balance is set before, which makes 10 the starting point of the sums in the
    // tests below.
    RewardPage() {
        end.stage.SetEntry("crystal", "10");
        end.stage.LoadGraph(
            OneNodeGraph("H_BChapterFinishedNode", {{"backgroundId", 0}, {"completeBonus", 4}}));
        end.stage.Enter(EndNodeIndex);
        end.ShowRewardPage();
        end.stage.RunSeconds(0.5);
    }

    // Taps through the event system, as a finger would: a hidden or disabled button takes nothing.
    void TapDouble() { engine::ui::Tap(end.Find("RewardPage/DoubleButton")); }
    void TapCollect() { engine::ui::Tap(end.Find("RewardPage/RewardButton")); }
    bool Shown(const std::string& path) const { return end.Find(path).activeInHierarchy(); }
    bool ErrorPopUpShown() const {
        const engine::GameObject* popUp = end.stage.canvas->Find(ChapterEndWidgets::AdErrorPopUpName);
        return popUp && popUp->activeInHierarchy();
    }
    int Crystals() const { return std::stoi(end.stage.Entry("crystal")); }
    // The chapter-end node runs again on a new panel, as in a chapter reopened at its end, and the reader
    // collects at once.
    void ReopenAndCollect() {
        // The handlers of the first run are removed before the node runs again; left in place,
        // they would answer the second collect too. Build has to come before Enter, so that the
        // node fills and shows the new panel.
        ChapterFinishedPanel::ChapterRewardGot.Clear();
        end.Build();
        end.stage.Enter(EndNodeIndex);
        end.ShowRewardPage();
        TapCollect();
        end.stage.RunSeconds(1.0);
    }
    platform::SimulatedAdMediation& Ads() { return end.stage.harness.ads; }

    ChapterEndStage end;
};

struct DoublingCase {
    std::string name;
    // The show the video gets; none: no video can be loaded.
    std::optional<AdScript> show;
    bool online = true;
    // Taps while the video runs: 'd' the double button, 'c' the collect button.
    std::string taps;
    // Counts requests to show a video, so one that fails to show still counts as 1. Only a video
    // that was never available gives 0.
    int shows = 0;
    // The size of the reward, not the balance: 4 when it stays as it was and 8 when doubled, for a
    // final balance of 14 or 18.
    int credited = 0;
    bool errorPopUp = false;
};

void PrintTo(const DoublingCase& value, std::ostream* os) {
    *os << value.name;
}

class RewardDoubling : public ::testing::TestWithParam<DoublingCase> {};

// Each case sets the outcome of the ad first, then taps the double button, and collects only at
// the end. Until then the balance must stay at 10, whatever is tapped in between.
TEST_P(RewardDoubling, AFinishedAdDoublesTheRewardOnceAndAnyOtherResultKeepsItWithTheErrorPopUp) {
    const DoublingCase& expected = GetParam();
    RewardPage page;
    if (expected.show) {
        page.Ads().QueueShow(*expected.show);
    } else {
        // Both lines are needed: the first keeps new videos from loading, and the second drops one
        // that is loaded already.
        page.Ads().Script(platform::AdKind::RewardedVideo).fill = false;
        page.Ads().Expire(platform::AdKind::RewardedVideo);
    }
    page.end.stage.harness.connectivity.answer =
        expected.online ? platform::Connectivity::Online : platform::Connectivity::Offline;
    page.end.stage.RunSeconds(1.0);
    // The banner has to be up at this point, or the later checks that it was hidden would prove
    // nothing.
    ASSERT_TRUE(page.Ads().BannerShown());

    page.TapDouble();
    page.end.stage.harness.app.RunFrames(1);
    for (const char tap : expected.taps) {
        // A frame runs after each tap, so "dcdc" arrives as four separate taps and not as one
        // burst.
        tap == 'd' ? page.TapDouble() : page.TapCollect();
        page.end.stage.harness.app.RunFrames(1);
    }
    EXPECT_EQ(page.Crystals(), 10) << "nothing is credited while the video runs";
    page.end.stage.RunSeconds(10.0);
    const bool doubled = expected.credited == 8;
    if (doubled) {
        // A second video is never shown for the same reward.
        NodeParser::sceneData.rewardText->DoubleReward();
        page.end.stage.RunSeconds(10.0);
    }

    EXPECT_EQ(page.Ads().ShowRequests(platform::AdKind::RewardedVideo), expected.shows);
    EXPECT_EQ(page.ErrorPopUpShown(), expected.errorPopUp);
    EXPECT_EQ(page.Shown("RewardPage/DoubleButton"), !doubled);
    EXPECT_EQ(page.Shown("RewardPage/Reward/DoubledMark"), doubled);
    EXPECT_EQ(page.Shown("RewardPage/Reward/Sparkles"), doubled);
    EXPECT_EQ(page.end.Text("RewardPage/Reward/Value"), std::to_string(expected.credited));
    EXPECT_EQ(page.Ads().BannerShown(), !expected.errorPopUp) << "a failed video hides the banner";

    if (expected.errorPopUp) {
        // The pop-up takes every tap until it is closed.
        page.TapCollect();
        page.end.stage.RunSeconds(1.0);
        // The collect button is covered by the pop-up, so the tap does not reach it and the
        // balance stays at 10.
        EXPECT_EQ(page.Crystals(), 10);
        ASSERT_TRUE(engine::ui::Tap(*page.end.stage.canvas->Find(
            std::string(ChapterEndWidgets::AdErrorPopUpName) + "/Panel/OkButton")));
        page.end.stage.harness.app.RunFrames(1);
    }
    // Two taps in a row again: the reward may be credited once only, so the balance ends at 14 or
    // 18.
    page.TapCollect();
    page.TapCollect();
    page.end.stage.RunSeconds(1.0);
    EXPECT_EQ(page.Crystals(), 10 + expected.credited);
    EXPECT_EQ(page.end.stage.StoredNode(), AfterIndex);
    EXPECT_FALSE(page.Ads().BannerShown()) << "collecting hides the banner";
}

// An early close, a failed show and a missing video all end the same way, with the plain reward of
// 4 and the error pop-up. The last case mixes taps on both buttons into a running video, and
// neither a second show nor an early credit may come of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardDoubling,
    ::testing::Values(
        DoublingCase{"Finished", AdScript{0.2, 2.0, AdOutcome::WatchedToEnd, false}, true, "", 1, 8, false},
        DoublingCase{"ClosedEarly", AdScript{0.2, 2.0, AdOutcome::ClosedEarly, false}, true, "", 1, 4, true},
        DoublingCase{"ShowFailed", AdScript{std::nullopt, 1.0, AdOutcome::ShowFailed, false}, true, "", 1, 4,
                     true},
        DoublingCase{"NoVideoOffline", std::nullopt, false, "", 0, 4, true},
        DoublingCase{"DoubleTapAndCollectWhileTheVideoRuns",
                     AdScript{0.2, 2.0, AdOutcome::WatchedToEnd, false}, true, "dcdc", 1, 8, false}),
    [](const ::testing::TestParamInfo<DoublingCase>& info) { return info.param.name; });

// The steps include both ends, so 4 to 8 gives five labels. Starting at zero or below, or above
// the target as in 9 to 8, there is nothing to count up and only the target is shown.
TEST(RewardCountUpTest, TheLabelCountsFromTheShownAmountAndFromZeroOrLessShowsTheTargetAtOnce) {
    struct Case {
        int shown;
        int target;
        std::vector<int> steps;
    };
    for (const Case& c : std::vector<Case>{
             {4, 8, {4, 5, 6, 7, 8}}, {1, 2, {1, 2}}, {0, 8, {8}}, {-3, 6, {6}}, {0, 0, {0}}, {9, 8, {8}}}) {
        SCOPED_TRACE(std::to_string(c.shown) + " to " + std::to_string(c.target));
        EXPECT_EQ(RewardText::CountUpSteps(c.shown, c.target), c.steps);
    }
}

// Samples the label every 0.05 s and notes the time whenever its text changes. From that list come
// both the order of the values and the time between them.
TEST(RewardCountUpTest, DoublingFourCountsToEightInHalfSecondStepsWithCollectHeldUntilTheEnd) {
    RewardPage page;
    page.Ads().QueueShow(AdScript{0.2, 1.0, AdOutcome::WatchedToEnd, false});
    page.TapDouble();
    std::vector<std::pair<std::string, double>> shown;
    bool collectHeld = true;
    const engine::Button& collect = page.end.Button("RewardPage/RewardButton");
    for (double elapsed = 0.0; elapsed < 8.0; elapsed += 0.05) {
        page.end.stage.RunSeconds(0.05);
        const std::string value = page.end.Text("RewardPage/Reward/Value");
        if (shown.empty() || shown.back().first != value) {
            shown.emplace_back(value, elapsed);
        }
        // The sparkles mark that the doubling has begun. Samples before that are left out, and so
        // are those at 8, where the count is over and collecting is allowed again.
        if (value != "8" && page.Shown("RewardPage/Reward/Sparkles")) {
            collectHeld = collectHeld && !collect.interactable();
        }
    }
    std::vector<std::string> values;
    for (const auto& [value, at] : shown) {
        values.push_back(value);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"4", "5", "6", "7", "8"}));
    // The first change is measured from before the video; every later one is one step.
    for (std::size_t step = 2; step < shown.size(); ++step) {
        // Each time is known only to within one sample of 0.05 s. The difference of two can
        // therefore be off by about 0.1 s, which the tolerance just covers.
        EXPECT_NEAR(shown[step].second - shown[step - 1].second, 0.5, 0.11) << "step " << step;
    }
    EXPECT_TRUE(collectHeld);
    EXPECT_TRUE(collect.interactable());
    EXPECT_TRUE(page.Shown("RewardPage/Reward/DoubledMark"));
}

// The credit also stores which chapter it was paid for, and a later collect compares that with the
// current chapter. The balance goes 10 to 14, stays at 14 when chapter 0 is reopened, and reaches
// 18 once chapter 1 is the current one.
TEST(ChapterRewardGrantTest, AChapterReopenedAtItsEndIsNotPaidAgainButTheNextChapterIs) {
    RewardPage page;
    page.end.stage.SetEntry("Amber Gatechapter", "0");
    page.TapCollect();
    page.end.stage.RunSeconds(1.0);
    ASSERT_EQ(page.Crystals(), 14);
    EXPECT_EQ(page.end.stage.Entry("Amber GaterewardedChapter"), "0");

    // The process died between the credit and the chapter's end: the chapter reopens at its chapter-end node.
    PlayerPrefsHandler::Store().SetInt(PlayerPrefsHandler::CURRENT_NODE_INT(), EndNodeIndex);
    page.ReopenAndCollect();
    EXPECT_EQ(page.Crystals(), 14);
    EXPECT_EQ(page.end.stage.StoredNode(), AfterIndex) << "the chapter still ends";
    EXPECT_EQ(page.end.stage.harness.CountLines("was paid before"), 1);

    // Only the chapter number changes here; the rest of the replay is the same, so the second
    // payment comes from the new chapter alone.
    page.end.stage.SetEntry("Amber Gatechapter", "1");
    page.ReopenAndCollect();
    EXPECT_EQ(page.Crystals(), 18);
    EXPECT_EQ(page.end.stage.Entry("Amber GaterewardedChapter"), "1");
}

} // namespace
} // namespace varmo
