/*
 * Opens book pages on the booted home screen and checks what they show and what their buttons do.
 * Progress is set up as per-book entries and settings, LoadHome takes it over, and Open fills the
 * page. The checks then read texts, colours and cards from the object tree, next to the state kept
 * by Page() and Manager(). Taps go through pointer simulation, so they also depend on the button
 * being reachable.
 */
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/home/ChapterCard.h"
#include "game/home/ContentImage.h"
#include "game/home/HomeFixture.h"
#include "game/home/HomeShapes.h"

#include <string>
#include <vector>

namespace varmo::test {
namespace {

class BookPageTest : public HomeFixture {
protected:
    static constexpr const char* PagePath = "BookDetailedPanel/Scroll/Content/";

    std::string TextAt(const std::string& path) {
        return Component<engine::Text>(std::string(PagePath) + path).text();
    }
    bool PageShown(const std::string& path) { return Shown(std::string(PagePath) + path); }
    // The live cards under a place of the page.
    std::vector<engine::GameObject*> Cards(const std::string& place) {
        std::vector<engine::GameObject*> cards;
        engine::GameObject& parent = Object(std::string(PagePath) + place);
        for (int child = 0; child < parent.ChildCount(); ++child) {
            // A card marked for destruction can still be in the child list. Skipping it keeps the
            // counts right when a season is switched or a page is reopened within the same frame.
            if (!parent.Child(child).IsPendingDestroy()) {
                cards.push_back(&parent.Child(child));
            }
        }
        return cards;
    }
    // The season counts from zero, as in the tab names, so Season0 is the first tab.
    engine::Color SeasonMark(int season) {
        return Component<engine::Image>(std::string(PagePath) + "SeasonTabs/Season" + std::to_string(season) + "/Checkmark")
            .color();
    }
};

TEST_F(BookPageTest, ShortDescriptionKeepsTheFirstPiecesAndAlwaysEndsWithAnEllipsis) {
    std::string thirty;
    for (int word = 1; word <= 30; ++word) {
        thirty += "w" + std::to_string(word) + (word < 30 ? " " : "");
    }
    std::string twentyFive;
    for (int word = 1; word <= 25; ++word) {
        twentyFive += "w" + std::to_string(word) + (word < 25 ? " " : "");
    }
    struct Case {
        std::string text;
        std::string expected;
    };
    // The limit is 25 pieces: ten words are kept whole, thirty are cut after w25, and both get the
    // ellipsis. Pieces are joined again with single spaces, so the tab and the newline in the
    // third text become spaces, while its double space survives through the empty piece between a
    // and b.
    const Case cases[] = {
        {"one two three four five six seven eight nine ten", "one two three four five six seven eight nine ten ..."},
        {thirty, twentyFive + " ..."},
        // Every space-like character splits, and empty pieces count.
        {"a  b\tc\nd", "a  b c d ..."},
        {"", " ..."},
    };
    for (const Case& description : cases) {
        EXPECT_EQ(BookDetailedPanel::ShortDescription(description.text), description.expected);
    }
}

TEST_F(BookPageTest, OpeningAFreshBookShowsItsFirstSeasonAndItsCards) {
    Boot();
    Open(Amber);
    EXPECT_TRUE(Shown("BookDetailedPanel"));
    EXPECT_FALSE(Shown("BotPanel"));
    EXPECT_EQ(TextAt("Titles/StoryName"), "Amber Gate");
    EXPECT_EQ(TextAt("Titles/Genres"), "Fantasy, Mystery");
    EXPECT_EQ(TextAt("ReadRow/ReadButton/Label"), "Read the story");
    const std::string description = TextAt("About/Description");
    EXPECT_TRUE(description.starts_with("Grandma left Lina a letter")) << description;
    EXPECT_TRUE(description.ends_with(" ...")) << description;
    EXPECT_TRUE(PageShown("About/ButtonOpen"));
    EXPECT_FALSE(PageShown("About/ButtonClose"));
    EXPECT_EQ(Manager().GetLoadingImage(), "CoverAmberGate");
    // Finds the first event with this name whose single parameter matches. It returns a marker
    // text when there is none, so a failed check prints "<not sent>" and does not look like an
    // empty value.
    const auto sent = [this](const std::string& name, const std::string& parameter) {
        for (const auto& event : harness.productAnalytics.Events()) {
            if (event.name == name && event.parameters.size() == 1 && event.parameters[0].first == parameter) {
                return event.parameters[0].second;
            }
        }
        return std::string("<not sent>");
    };
    EXPECT_EQ(sent("book_view", "book"), Name(Amber));
    // The time differs from run to run, so only its presence is checked.
    EXPECT_NE(sent("homescreen_open", "current_time"), "<not sent>");

    EXPECT_EQ(Page().CurrentSeason(), 0);
    EXPECT_EQ(SeasonMark(0), HomeShapes::SelectedColor);
    EXPECT_TRUE(PageShown("SeasonTabs/Season1"));
    // The seasons of this book are numbered 0 and 1, so the tab numbered 2 must stay hidden.
    EXPECT_FALSE(PageShown("SeasonTabs/Season2"));
    const std::vector<engine::GameObject*> chapters = Cards("Chapters");
    ASSERT_EQ(chapters.size(), 2u);
    // Chapter 0 is the next one: open; chapter 1 is released but ahead: veiled with a lock.
    EXPECT_FALSE(chapters[0]->Find("Overlay")->activeSelf());
    EXPECT_FALSE(chapters[0]->Find("Progress")->activeSelf());
    EXPECT_TRUE(chapters[1]->Find("Overlay")->activeSelf());
    EXPECT_TRUE(chapters[1]->Find("Overlay/Lock")->activeSelf());
    EXPECT_FALSE(chapters[1]->Find("Overlay/Soon")->activeSelf());
    EXPECT_EQ(chapters[1]->Find("Name")->GetComponent<engine::Text>()->text(), "The Old Forest");

    const std::vector<engine::GameObject*> characters = Cards("Characters/Cards");
    ASSERT_EQ(characters.size(), BookAt(Amber).characters.size());
    for (std::size_t index = 0; index < characters.size(); ++index) {
        // The reader is at chapter 0, so a character tied to a later chapter is still blocked. The
        // expected value comes from the catalogue data, which lets characters be added to it
        // without changing this test.
        EXPECT_EQ(characters[index]->Find("Portrait/Block")->activeSelf(), BookAt(Amber).characters[index].chapter > 0)
            << index;
    }
    EXPECT_EQ(Cards("Facts/Cards").size(), BookAt(Amber).doYouKnow.size());
    EXPECT_TRUE(PageShown("Stats"));
    EXPECT_EQ(Cards("Stats/Cards").size(), BookAt(Amber).mcStats.size());

    ASSERT_TRUE(engine::ui::Tap(Object(std::string(PagePath) + "About/ButtonOpen")));
    // Opening the text replaces the shortened version by the full line, with no ellipsis added,
    // and swaps the open button for the close button.
    EXPECT_EQ(TextAt("About/Description"), Manager().GetTranslateLine(BookAt(Amber).description)->englishText);
    EXPECT_TRUE(PageShown("About/ButtonClose"));

    // Closing the page removes its cards; opening it again makes one fresh set.
    ASSERT_TRUE(engine::ui::Tap(Object("BookDetailedPanel/Scroll/Content/Header/CloseButton")));
    EXPECT_FALSE(Shown("BookDetailedPanel"));
    EXPECT_TRUE(Shown("BotPanel"));
    // The counts would be doubled if the cards of the first visit were still live.
    Open(Amber);
    EXPECT_EQ(Cards("Characters/Cards").size(), BookAt(Amber).characters.size());
    EXPECT_EQ(Cards("Stats/Cards").size(), BookAt(Amber).mcStats.size());
    EXPECT_EQ(Cards("Chapters").size(), 2u);
}

TEST_F(BookPageTest, TheSelectedSeasonHoldsTheNextChapter) {
    struct Case {
        const char* name;
        int chapter;
        bool inProgress;
        int season;
        const char* readButton;
    };
    // Season 0 holds chapters 0 and 1, so chapter 2 selects season 1. Chapter 3 is past the last
    // released one and belongs to no season, so the page falls back to the last. The label depends
    // on progress as a whole: it changes with a chapter above 0 or with a chapter begun.
    const Case cases[] = {
        {"the first chapter ahead", 0, false, 0, "Read the story"},
        {"a chapter in progress", 0, true, 0, "Continue"},
        {"the third chapter, in the second season", 2, true, 1, "Continue"},
        {"every chapter read: the last season", 3, false, 1, "Continue"},
    };
    Boot();
    for (const Case& reader : cases) {
        SCOPED_TRACE(reader.name);
        SetEntry(Name(Amber) + "chapter", reader.chapter);
        // A node of 0 stands for a chapter not begun. It is written in each round so that the
        // value of the previous case does not carry over.
        harness.settings.SetInt("node" + Name(Amber), reader.inProgress ? 5 : 0);
        LoadHome();
        Open(Amber);
        EXPECT_EQ(Page().CurrentSeason(), reader.season);
        EXPECT_EQ(SeasonMark(reader.season), HomeShapes::SelectedColor);
        // The book has two seasons, so 1 minus the selected one is the other tab, which must have
        // lost its mark.
        EXPECT_EQ(SeasonMark(1 - reader.season), HomeShapes::NotSelectedColor);
        EXPECT_EQ(TextAt("ReadRow/ReadButton/Label"), reader.readButton);
        EXPECT_EQ(Manager().GetLoadingImage(), reader.season == 0 ? "CoverAmberGate" : "CoverAmberGateSeason1");
        const std::vector<engine::GameObject*> chapters = Cards("Chapters");
        ASSERT_FALSE(chapters.empty());
        const Chapter& first = chapters.front()->GetComponent<ChapterCard>()->GetChapter();
        const float progress = chapters.front()->Find("Progress")->GetComponent<engine::Slider>()->value();
        // The bar of the first card in the selected season is full for a chapter behind the
        // reader, half for the one in progress and empty otherwise. With the reader inside chapter
        // 2, season 1 starts with that chapter and shows 0.5; with the reader at 3, the same card
        // shows 1.0.
        const float expected = first.chapterId < reader.chapter   ? 1.0f
                               : first.chapterId == reader.chapter && reader.inProgress ? 0.5f
                                                                                       : 0.0f;
        EXPECT_FLOAT_EQ(progress, expected);
        // An empty bar is hidden and not drawn at zero.
        EXPECT_EQ(chapters.front()->Find("Progress")->activeSelf(), expected != 0.0f);
    }
    // A season tab shows its own chapters; a tab past the book's seasons does nothing.
    ASSERT_TRUE(engine::ui::Tap(Object(std::string(PagePath) + "SeasonTabs/Season0")));
    EXPECT_EQ(Page().CurrentSeason(), 0);
    EXPECT_EQ(Cards("Chapters").size(), 2u);
    // The number is out of range for this book, so the page must keep season 0 and not clear its
    // cards for an empty season.
    Page().SetChapters(5);
    EXPECT_EQ(Page().CurrentSeason(), 0);
}

TEST_F(BookPageTest, AChapterCardRestartsAStartedBookStartsAFreshOneAndIgnoresAnAnnouncedOne) {
    Boot();
    // Announced: no read button, no stats, and a chapter card that does nothing.
    Open(Silver);
    EXPECT_FALSE(PageShown("ReadRow/ReadButton"));
    EXPECT_FALSE(PageShown("Stats"));
    // The tap itself must succeed: the card does receive it and then does nothing. The frames run
    // afterwards give a delayed start the chance to show up before its absence is checked.
    ASSERT_TRUE(engine::ui::Tap(*Cards("Chapters").front()));
    harness.app.RunFrames(2);
    EXPECT_FALSE(Shown("RestartPopUp"));
    EXPECT_FALSE(ChapterLoading());
    // The second chapter of silver is not released: it is veiled as coming soon.
    Page().SetChapters(1);
    harness.app.RunFrames(1);
    EXPECT_TRUE(Cards("Chapters").front()->Find("Overlay/Soon")->activeSelf());
    EXPECT_FALSE(Cards("Chapters").front()->Find("Overlay/Lock")->activeSelf());

    // A chapter of 1 makes this a started book, so tapping its first card would throw away
    // progress. The card therefore asks first, and cancelling must leave the entry at 1.
    SetEntry(Name(Amber) + "chapter", 1);
    LoadHome();
    Open(Amber);
    ASSERT_TRUE(engine::ui::Tap(*Cards("Chapters").front()));
    EXPECT_TRUE(Shown("RestartPopUp"));
    EXPECT_EQ(Object("RestartPopUp/Panel/Picture/Frame/Image").GetComponent<ContentImage>()->spriteKey(),
              "CoverAmberGate");
    ASSERT_TRUE(engine::ui::Tap(Object("RestartPopUp/Panel/CancelButton")));
    EXPECT_FALSE(Shown("RestartPopUp"));
    EXPECT_EQ(Entry(Name(Amber) + "chapter"), 1);

    // With the entry back at 0 there is nothing to lose, so the same tap starts the chapter
    // without asking.
    SetEntry(Name(Amber) + "chapter", 0);
    LoadHome();
    Open(Amber);
    ASSERT_TRUE(engine::ui::Tap(*Cards("Chapters").front()));
    Settle();
    EXPECT_TRUE(ChapterLoading());
}

TEST_F(BookPageTest, TheStarStoresTheFavouriteMark) {
    Boot();
    Open(Grey);
    EXPECT_FALSE(Page().IsFavorite());
    engine::GameObject& star = Object(std::string(PagePath) + "Header/FavoriteButton");
    ASSERT_TRUE(engine::ui::Tap(star));
    // The page shows the new mark at once, before the entry has been stored.
    EXPECT_TRUE(Page().IsFavorite());
    // A second tap while the mark is being stored is ignored.
    Page().SetBookFavorite();
    ASSERT_TRUE(harness.RunUntil([this] { return Entry(Name(Grey) + "favorite") == 1; }));
    harness.app.RunFrames(2);
    EXPECT_TRUE(Page().IsFavorite());
    EXPECT_EQ(star.Find("Icon")->GetComponent<ContentImage>()->color(), engine::Color::White());
    // The mark is stored as text under the user's own branch, with the book name and the entry
    // name as separate path steps, while Entry takes the two joined.
    EXPECT_EQ(harness.database->Stored("users/" + Manager().GetUserMetadata().Id + "/" + Name(Grey) + "/favorite"), "1");

    // This tap is accepted because the first store has ended. Tapping again writes 0 and does not
    // remove the entry.
    ASSERT_TRUE(engine::ui::Tap(star));
    ASSERT_TRUE(harness.RunUntil([this] { return Entry(Name(Grey) + "favorite") == 0; }));
    EXPECT_FALSE(Page().IsFavorite());
    // Opening the page anew must not bring the removed mark back.
    Open(Grey);
    EXPECT_FALSE(Page().IsFavorite());
}

} // namespace
} // namespace varmo::test
