/*
 * Checks the two book lists of the home screen, the catalogue grid and the reader's own row, by
 * reading the live object tree. A test stores orders or per-book entries, calls LoadHome so that
 * the screen is filled from them, and compares the book indexes of the active cards. Filters are
 * changed on the loaded screen, by tapping a category or through Spawner(), and need no further
 * LoadHome. The last tests follow a tapped card to the book page, once with damaged entries behind
 * it.
 */
#include "engine/ui/Image.h"
#include "engine/ui/PointerSimulation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/home/BookButton.h"
#include "game/home/HomeFixture.h"
#include "game/home/HomeShapes.h"

#include <string>
#include <vector>

namespace varmo::test {
namespace {

class BookGridsTest : public HomeFixture {
protected:
    // Ends with a slash so that the helpers can append a relative path directly. Objects outside
    // the scroll content, such as the book page, are looked up by their full path instead.
    static constexpr const char* Content = "HomePanel/HomeScroll/Content/";

    // Returns the direct children in child order, hidden ones included. Callers that want what the
    // reader sees must filter by activeSelf, as ShownBooks does.
    std::vector<engine::GameObject*> Cards(const std::string& parent) {
        std::vector<engine::GameObject*> cards;
        engine::GameObject& place = Object(std::string(Content) + parent);
        for (int child = 0; child < place.ChildCount(); ++child) {
            cards.push_back(&place.Child(child));
        }
        return cards;
    }
    // The book indexes of the shown cards, in order.
    std::vector<int> ShownBooks(const std::string& parent) {
        // Each active child must carry a BookButton, because the component is used without a null
        // check. Hidden cards are skipped before that, so a leftover index on an unused card never
        // enters the result.
        std::vector<int> books;
        for (engine::GameObject* card : Cards(parent)) {
            if (card->activeSelf()) {
                books.push_back(card->GetComponent<BookButton>()->BookIndex());
            }
        }
        return books;
    }
    std::vector<int> Catalogue() { return ShownBooks("CatalogueGrid"); }
    std::vector<int> YourBooks() { return ShownBooks("YourBooks/Row/Content"); }
    // The position counts hidden cards too, and at() throws when it lies past the last child, so a
    // missing card ends the test instead of reading out of range.
    engine::GameObject& YourCard(int position) { return *Cards("YourBooks/Row/Content").at(position); }
    // Takes a position in the grid, not a book index. Passing a book such as Silver works only
    // while the grid is in the order 0, 1, 2, 3, 4, as it is when no sort order is stored.
    engine::GameObject& CatalogueCard(int position) { return *Cards("CatalogueGrid").at(position); }
    bool ContentShown(const std::string& path) { return Shown(std::string(Content) + path); }
    // The selection is visible only as a colour here: the chosen category has
    // HomeShapes::SelectedColor, the one left behind NotSelectedColor.
    engine::Color Checkmark(int category) {
        return Object(std::string(Content) + "Categories/Category" + std::to_string(category) + "/Checkmark")
            .GetComponent<engine::Image>()
            ->color();
    }
};

TEST_F(BookGridsTest, TheCatalogueGridFollowsTheSortOrderWithinTheCatalogue) {
    struct Case {
        const char* sortOrder;
        std::vector<int> shown;
    };
    // Valid indexes come first in stored order, then the missing books in ascending order. For
    // "9|1|-3|0" the 9 and -3 fall outside the five books, 1 and 0 remain, and 2, 3, 4 are
    // appended. Text that cannot be read as a list gives the plain ascending order.
    const Case cases[] = {
        {"4|3|2|1|0", {4, 3, 2, 1, 0}},
        {"0|1|2|3|4", {0, 1, 2, 3, 4}},
        // A short order leaves no book out; indexes outside the catalogue are dropped.
        {"3|1", {3, 1, 0, 2, 4}},
        {"9|1|-3|0", {1, 0, 2, 3, 4}},
        {"not an order", {0, 1, 2, 3, 4}},
    };
    ASSERT_TRUE(harness.BootToFirstScene());
    for (const Case& order : cases) {
        SCOPED_TRACE(order.sortOrder);
        harness.settings.SetString(PlayerPrefsHandler::BOOK_SORT_ORDER_STR, order.sortOrder);
        LoadHome();
        EXPECT_EQ(Catalogue(), order.shown);
        EXPECT_EQ(Spawner().BookOrder(), order.shown);
        // Every filter indexes only books the order holds.
        Spawner().SetNew();
        // Grey is the one new book, so this result is the same for each order. The SetAll that
        // follows is the real check: filtering must not shorten or reorder the order the spawner
        // holds.
        EXPECT_EQ(Catalogue(), std::vector<int>{Grey});
        Spawner().SetAll();
        EXPECT_EQ(Catalogue(), order.shown);
    }
}

TEST_F(BookGridsTest, YourBooksShowTheStartedBooksMostRecentFirst) {
    struct Case {
        const char* readOrder;
        std::vector<int> shown;
    };
    // An index outside the catalogue is dropped alone, so "12|3" still shows book 3, while one
    // unreadable piece discards the whole list, so "1|?" shows nothing. Unlike the catalogue
    // order, missing books are not appended here.
    const Case cases[] = {
        {"", {}},
        {"2|0", {2, 0}},
        // More entries than cards: the first six; duplicates stay.
        {"1|0|1|2|3|4|0", {1, 0, 1, 2, 3, 4}},
        {"12|3", {3}},
        {"12|-1", {}},
        {"1|?", {}},
    };
    ASSERT_TRUE(harness.BootToFirstScene());
    for (const Case& order : cases) {
        SCOPED_TRACE(order.readOrder);
        harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, order.readOrder);
        LoadHome();
        EXPECT_EQ(YourBooks(), order.shown);
        // The whole section is hidden when it has no card, so an order such as "12|-1" must behave
        // like an empty one.
        EXPECT_EQ(ContentShown("YourBooks"), !order.shown.empty());
    }
}

TEST_F(BookGridsTest, ABookReadToTheEndOfAFinishedBookLeavesYourBooks) {
    harness.database->Seed("ruleCheck/Grey Tide/isFinished", true);
    ASSERT_TRUE(harness.BootToFirstScene());
    // Grey and Amber get the same chapter, and only Grey has the finished flag seeded above. The
    // stored order 1, 0, 2 therefore loses just Grey, which shows that reading to the end is not
    // enough to remove a book.
    SetEntry(Name(Grey) + "chapter", 3);
    SetEntry(Name(Amber) + "chapter", 3);
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "1|0|2");
    LoadHome();

    EXPECT_EQ(YourBooks(), (std::vector<int>{Amber, Silver}));
    // Amber is read to its last released chapter but not finished: a full bar and the chapter after it.
    engine::GameObject& amber = YourCard(0);
    EXPECT_FLOAT_EQ(amber.Find("CoverFrame/ProgressFrame")->GetComponent<engine::Slider>()->value(), 1.0f);
    EXPECT_TRUE(amber.Find("CoverFrame/ProgressFrame")->activeSelf());
    // The entry counts from zero and the label from one, so a stored chapter of 3 reads "Chapter
    // 4".
    EXPECT_EQ(amber.Find("ChapterId")->GetComponent<engine::Text>()->text(), "Chapter 4");
    for (const char* badge : {"RatingFrame", "NewFrame", "ProFrame", "SoonFrame"}) {
        EXPECT_FALSE(amber.Find(std::string("CoverFrame/") + badge)->activeSelf()) << badge;
    }
    // Silver was never opened: in your books an empty bar and the first chapter, in the catalogue no bar.
    engine::GameObject& silver = YourCard(1);
    EXPECT_TRUE(silver.Find("CoverFrame/ProgressFrame")->activeSelf());
    EXPECT_FLOAT_EQ(silver.Find("CoverFrame/ProgressFrame")->GetComponent<engine::Slider>()->value(), 0.0f);
    EXPECT_EQ(silver.Find("ChapterId")->GetComponent<engine::Text>()->text(), "Chapter 1");
    engine::GameObject& catalogueSilver = CatalogueCard(Silver);
    EXPECT_FALSE(catalogueSilver.Find("CoverFrame/ProgressFrame")->activeSelf());
    EXPECT_FALSE(catalogueSilver.Find("ChapterId")->activeSelf());
    EXPECT_TRUE(catalogueSilver.Find("CoverFrame/SoonFrame")->activeSelf());
    EXPECT_FALSE(catalogueSilver.Find("CoverFrame/RatingFrame")->activeSelf());
    EXPECT_TRUE(CatalogueCard(Grey).Find("CoverFrame/NewFrame")->activeSelf());
    EXPECT_TRUE(CatalogueCard(Amber).Find("CoverFrame/RatingFrame")->activeSelf());
    EXPECT_EQ(CatalogueCard(Amber).Find("CoverFrame/RatingFrame/Label")->GetComponent<engine::Text>()->text(), "4.9");
}

TEST_F(BookGridsTest, CategoriesFilterTheCatalogue) {
    harness.database->Seed("ruleCheck/Grey Tide/isFinished", true);
    ASSERT_TRUE(harness.BootToFirstScene());
    LoadHome();
    // A failed ASSERT inside the lambda returns from the lambda only. The failure is recorded, but
    // the test goes on with the previous category still selected, so later mismatches may follow
    // from it.
    const auto choose = [this](int category) {
        ASSERT_TRUE(engine::ui::Tap(Object(std::string(Content) + "Categories/Category" + std::to_string(category))));
    };

    EXPECT_EQ(Checkmark(HomescreenScene::AllCategory), HomeShapes::SelectedColor);
    choose(HomescreenScene::NewCategory);
    EXPECT_EQ(Catalogue(), std::vector<int>{Grey});
    // The indicator is hidden while the new books are being shown and must come back once another
    // category is chosen.
    EXPECT_FALSE(ContentShown("Categories/Category1/NewIndicator"));
    EXPECT_EQ(Checkmark(HomescreenScene::NewCategory), HomeShapes::SelectedColor);
    EXPECT_EQ(Checkmark(HomescreenScene::AllCategory), HomeShapes::NotSelectedColor);
    choose(HomescreenScene::AllCategory);
    EXPECT_EQ(Catalogue(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(ContentShown("Categories/Category1/NewIndicator"));
    EXPECT_EQ(Spawner().CurrentCategoryIndex(), HomescreenScene::AllCategory);

    // No favourite yet: the grid gives way to the empty message.
    choose(HomescreenScene::FavoriteCategory);
    EXPECT_FALSE(ContentShown("CatalogueGrid"));
    EXPECT_TRUE(ContentShown("EmptyFavorite"));
    // Choosing the selected category again keeps it selected; the categories do not toggle.
    choose(HomescreenScene::FavoriteCategory);
    EXPECT_EQ(Checkmark(HomescreenScene::FavoriteCategory), HomeShapes::SelectedColor);
    // Setting the entry is followed by another tap before the grid is checked, since choosing the
    // category is what runs the filter over the current entries.
    SetEntry(Name(Silver) + "favorite", 1);
    choose(HomescreenScene::FavoriteCategory);
    EXPECT_TRUE(ContentShown("CatalogueGrid"));
    EXPECT_FALSE(ContentShown("EmptyFavorite"));
    EXPECT_EQ(Catalogue(), std::vector<int>{Silver});

    choose(HomescreenScene::CompletedCategory);
    EXPECT_EQ(Catalogue(), std::vector<int>{Grey});

    // Finished but not read to the end yet; then read out.
    choose(HomescreenScene::ReadCategory);
    EXPECT_TRUE(ContentShown("EmptyRead"));
    EXPECT_FALSE(ContentShown("EmptyCompleted"));
    // The category needs both conditions: Grey was already finished, and only with its chapter
    // entry at 3 does it count as read.
    SetEntry(Name(Grey) + "chapter", 3);
    choose(HomescreenScene::ReadCategory);
    EXPECT_EQ(Catalogue(), std::vector<int>{Grey});
    EXPECT_FALSE(ContentShown("EmptyRead"));

    // A category index without a checkmark changes the selection and nothing else.
    Spawner().ChangeCategory(9);
    EXPECT_EQ(Spawner().CurrentCategoryIndex(), 9);
    Spawner().ChangeCategory(HomescreenScene::AllCategory);
    EXPECT_EQ(Checkmark(HomescreenScene::AllCategory), HomeShapes::SelectedColor);
}

TEST_F(BookGridsTest, ADamagedEntryIsShownAsAbsent) {
    ASSERT_TRUE(harness.BootToFirstScene());
    // Each entry holds text where a number or a list of numbers belongs. The screen must still
    // load, show the default values and log the damage.
    SetEntry(Name(Amber) + "chapter", std::string("three"));
    SetEntry(Name(Amber) + "favorite", std::string("yes"));
    SetEntry(Name(Amber) + "mcStats", std::string("1|a"));
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "0");
    LoadHome();
    EXPECT_EQ(YourBooks(), std::vector<int>{Amber});
    // The unreadable chapter counts as 0, hence "Chapter 1". The card itself stays, because the
    // row is built from the read order and not from the chapter entry.
    EXPECT_EQ(YourCard(0).Find("ChapterId")->GetComponent<engine::Text>()->text(), "Chapter 1");
    Spawner().SetFavorite();
    EXPECT_TRUE(ContentShown("EmptyFavorite"));
    ASSERT_TRUE(engine::ui::Tap(YourCard(0)));
    EXPECT_TRUE(Shown("BookDetailedPanel"));
    // One bad piece discards the whole list "1|a", so the card shows 0 and not the readable 1 in
    // front of it.
    EXPECT_EQ(Component<engine::Text>("BookDetailedPanel/Scroll/Content/Stats/Cards/StatCard/Value").text(), "0");
    EXPECT_TRUE(harness.log.Contains(engine::LogLevel::Error, "varmo - Amber Gatechapter is not a number, shown as 0"));
    EXPECT_TRUE(harness.log.Contains(engine::LogLevel::Error, "varmo - Amber GatemcStats is not a list of numbers"));
}

TEST_F(BookGridsTest, ATappedCardOpensItsBookPage) {
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "1");
    ASSERT_TRUE(harness.BootToFirstScene());
    harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "1");
    LoadHome();
    // Without this guard the check after the tap would also pass if the page had been open from
    // the start.
    ASSERT_FALSE(Shown("BookDetailedPanel"));
    ASSERT_TRUE(engine::ui::Tap(YourCard(0)));
    EXPECT_TRUE(Shown("BookDetailedPanel"));
    // Position 0 holds Grey because the read order is "1". Name and index are both checked, since
    // the manager must hold a matching pair for the tapped book.
    EXPECT_EQ(Manager().GetBookName(), Name(Grey));
    EXPECT_EQ(Manager().GetBookIndex(), Grey);
    EXPECT_EQ(Component<engine::Text>("BookDetailedPanel/Scroll/Content/Titles/StoryName").text(), "Grey Tide");
}

} // namespace
} // namespace varmo::test
