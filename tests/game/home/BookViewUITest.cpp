/*
 * Follows a chapter start from the button to the loading scene, through the gates for lamps, 18+
 * confirmation and released chapters. Each test prepares the reader's entries, opens the book,
 * triggers View() and calls Settle before it looks at the outcome. A start either loads the
 * chapter and moves the book to the front of the read order, or ends in one pop-up with the
 * buttons usable again. Payment is tracked by the lamp balance together with the book's restarted
 * entry, so that a restart is charged once.
 */
#include "engine/ui/PointerSimulation.h"
#include "game/home/HomeFixture.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace varmo::test {
namespace {

class BookViewUITest : public HomeFixture {
protected:
    // The reader's state of one book before a start.
    struct Reader {
        // The index of the next chapter to read, counted from zero. It equals the number of
        // chapters already read, so 3 means that all three released chapters of Amber are done.
        int chapter = 0;
        // 1 marks a restart that still has to be paid. A start that takes the lamp raises it to 2,
        // and from then on the restart is free.
        int restarted = 0;
        int lamp = 0;
        bool inProgress = false;
        bool confirmed18 = false;
    };

    // Writes each value the gates depend on, including the neutral ones, because the cases of a
    // table share one booted harness. LoadHome comes last so that the screen is set up from the
    // finished state.
    void Prepare(int book, const Reader& reader) {
        const std::string name = Name(book);
        SetEntry(name + "chapter", reader.chapter);
        SetEntry(name + "restarted", reader.restarted);
        SetEntry("lamp", reader.lamp);
        // Starting from 0 makes a later value of 2 the work of this start alone.
        SetEntry("freeLamp", 0);
        harness.settings.SetInt("node" + name, reader.inProgress ? 12 : 0);
        if (reader.confirmed18) {
            harness.settings.SetInt(PlayerPrefsHandler::FIRST_18_INT, 1);
        } else {
            harness.settings.DeleteKey(PlayerPrefsHandler::FIRST_18_INT);
        }
        LoadHome();
    }

    // The pop-up a stopped start shows; empty when none is shown.
    std::string ShownPopUp() {
        // Returns the first match in this order, which is enough because a stopped start is
        // expected to leave a single pop-up.
        for (const char* popUp : {"ZeroLampPopUp", "Plus18PopUp", "LastChapterPopUp", "RestartPopUp"}) {
            if (Shown(popUp)) {
                return popUp;
            }
        }
        return "";
    }
};

TEST_F(BookViewUITest, StartChapterPassesTheLampThe18PlusAndTheChapterGatesInOrder) {
    struct Case {
        const char* name;
        int book;
        Reader reader;
        const char* popUp; // empty: the chapter starts
        int lampAfter;
        int freeLampAfter;
    };
    // A lamp is required once a book is started or restarted, unless a chapter is in progress, but
    // it is spent only at the first chapter of a restarted book. So {2, 0, 2} keeps both lamps and
    // {0, 1, 3} ends with 2. Cases in which two gates would stop the start fix their order: lamps,
    // then 18+, then the chapter bound.
    const Case cases[] = {
        {"a fresh book starts without lamps and spends none", Amber, {0, 0, 0}, "", 0, 0},
        {"a started book without lamps", Amber, {2, 0, 0}, "ZeroLampPopUp", 0, 0},
        {"a started book with lamps spends none", Amber, {2, 0, 2}, "", 2, 0},
        {"a chapter in progress needs no lamp", Amber, {2, 0, 0, true}, "", 0, 0},
        {"a restarted book at its first chapter without lamps", Amber, {0, 1, 0}, "ZeroLampPopUp", 0, 0},
        {"a restarted book at its first chapter spends one of three", Amber, {0, 1, 3}, "", 2, 0},
        {"a restarted book resumed inside its first chapter spends none", Amber, {0, 1, 2, true}, "", 2, 0},
        {"every released chapter read", Amber, {3, 0, 1}, "LastChapterPopUp", 1, 0},
        {"the lamp gate comes before the chapter bound", Amber, {3, 0, 0}, "ZeroLampPopUp", 0, 0},
        {"an 18+ book before the confirmation", Heir, {0, 0, 0}, "Plus18PopUp", 0, 0},
        {"the 18+ gate comes before the chapter bound", Heir, {1, 0, 1}, "Plus18PopUp", 1, 0},
        {"an 18+ book once confirmed", Heir, {0, 0, 0, false, true}, "", 0, 0},
        {"the last lamp starts both free-lamp timers", Amber, {0, 1, 1}, "", 0, 2},
    };
    Boot();
    for (const Case& start : cases) {
        SCOPED_TRACE(start.name);
        Prepare(start.book, start.reader);
        // Two other books are stored so that both outcomes can be seen: a real start puts its book
        // in front of 4 and 2, a stopped one must leave the list as it was.
        harness.settings.SetString(PlayerPrefsHandler::BOOK_READ_ORDER_STR, "4|2");
        Open(start.book);
        View().StartChapter();
        Settle();

        const bool started = std::string(start.popUp).empty();
        EXPECT_EQ(ChapterLoading(), started);
        if (!started) {
            EXPECT_EQ(ShownPopUp(), start.popUp);
            // A stopped start must not leave the loading picture lying over its pop-up.
            EXPECT_FALSE(Shown("LoadingSceneImage"));
            EXPECT_EQ(StoredReadOrder(), (std::vector<int>{4, 2}));
        } else {
            EXPECT_EQ(StoredReadOrder(), (std::vector<int>{start.book, 4, 2}));
        }
        EXPECT_EQ(Entry("lamp"), start.lampAfter);
        EXPECT_EQ(Entry("freeLamp"), start.freeLampAfter);
    }
    // The last case spent the last lamp: both timers run and the countdown has begun.
    EXPECT_GT(Manager().GetRemainingTime("freeLamp3h"), 0);
    EXPECT_GT(Manager().GetRemainingTime("freeLamp6h"), Manager().GetRemainingTime("freeLamp3h"));
    EXPECT_GT(harness.CountLines("varmo - time before free Lamp: "), 0);
}

TEST_F(BookViewUITest, Confirming18PlusGoesOnThroughTheLaterGates) {
    Boot();
    // Every released chapter read: the confirmation leads to the last-chapter pop-up, not to the chapter.
    Prepare(Heir, {1, 0, 1});
    Open(Heir);
    View().StartChapter();
    Settle();
    ASSERT_TRUE(Shown("Plus18PopUp"));
    ASSERT_TRUE(engine::ui::Tap(Object("Plus18PopUp/Panel/ConfirmButton")));
    Settle();
    EXPECT_FALSE(ChapterLoading());
    EXPECT_FALSE(Shown("Plus18PopUp"));
    EXPECT_TRUE(Shown("LastChapterPopUp"));
    EXPECT_FALSE(Shown("LoadingSceneImage"));
    // The confirmation is kept even though this start was stopped by a later gate.
    EXPECT_EQ(harness.settings.GetInt(PlayerPrefsHandler::FIRST_18_INT), 1);

    // A restarted 18+ book at its first chapter: the confirmation spends the lamp before the chapter loads.
    Prepare(Heir, {0, 1, 1});
    Open(Heir);
    View().StartChapter();
    Settle();
    ASSERT_TRUE(Shown("Plus18PopUp"));
    View().Set18PlusAndPlay();
    Settle();
    EXPECT_TRUE(ChapterLoading());
    // The only lamp is gone, from 1 to 0, which also sets the free-lamp entry to 2. The payment
    // must come with the confirmation, since a reader who declines should not be charged.
    EXPECT_EQ(Entry("lamp"), 0);
    EXPECT_EQ(Entry("freeLamp"), 2);
}

TEST_F(BookViewUITest, StartButtonsActOncePerFlow) {
    Boot();
    // Every call of a start while the first runs is ignored: one lamp, one scene request.
    Prepare(Amber, {0, 1, 3});
    Open(Amber);
    View().StartChapter();
    View().StartChapter();
    View().ShowPopUpToRestart();
    Settle();
    EXPECT_TRUE(ChapterLoading());
    EXPECT_EQ(Entry("lamp"), 2);
    EXPECT_EQ(StoredReadOrder(), std::vector<int>{Amber});

    Prepare(Heir, {0, 1, 3});
    Open(Heir);
    View().StartChapter();
    Settle();
    View().Set18PlusAndPlay();
    // The same rule holds for the confirmation: the flow it continues may charge once, from 3 to
    // 2.
    View().Set18PlusAndPlay();
    Settle();
    EXPECT_EQ(Entry("lamp"), 2);

    Prepare(Amber, {2, 0, 3});
    Open(Amber);
    View().ShowPopUpToRestart();
    ASSERT_TRUE(Shown("RestartPopUp"));
    // Restarting resets the book and then starts it, which costs one lamp. Two accepted calls
    // would take the balance from 3 to 1.
    View().RestartPlaythrough();
    View().RestartPlaythrough();
    Settle();
    EXPECT_TRUE(ChapterLoading());
    EXPECT_EQ(Entry("lamp"), 2);
    EXPECT_EQ(harness.CountLines("ignored: a chapter start is already running"), 3);
}

TEST_F(BookViewUITest, TheLampOfARestartedBookIsPaidOnceEvenWhenTheChapterDidNotLoad) {
    Boot();
    Prepare(Amber, {0, 1, 2});
    Open(Amber);
    View().StartChapter();
    Settle();
    ASSERT_TRUE(ChapterLoading());
    EXPECT_EQ(Entry("lamp"), 1);
    // The stored 2 records the payment. It is what lets the starts below pass without a lamp, so
    // it has to reach the database and not just the local entry.
    EXPECT_EQ(harness.database->Stored("users/" + Manager().GetUserMetadata().Id + "/" + Name(Amber) +
                                       "/restarted"),
              "2");

    // The chapter did not load and the reader is back home: starting again costs nothing more.
    LoadHome();
    Open(Amber);
    View().StartChapter();
    Settle();
    EXPECT_TRUE(ChapterLoading());
    EXPECT_EQ(Entry("lamp"), 1);
    // The balance went from 2 to 1 and never reached zero, so no free-lamp timer was started.
    EXPECT_EQ(Entry("freeLamp"), 0);

    // Even with no lamp left the paid start still goes through.
    LoadHome();
    // Set after LoadHome so that the start meets an empty balance. With the restarted entry still
    // at 1 this would end in the ZeroLampPopUp.
    SetEntry("lamp", 0);
    Open(Amber);
    View().StartChapter();
    Settle();
    EXPECT_TRUE(ChapterLoading());
}

TEST_F(BookViewUITest, AStartStoppedAtAGateLetsTheButtonsActAgain) {
    Boot();
    Prepare(Amber, {2, 0, 0});
    Open(Amber);
    View().StartChapter();
    Settle();
    ASSERT_TRUE(Shown("ZeroLampPopUp"));
    // A start that stops at a gate must clear this flag, otherwise the tap on the read button
    // further down would be ignored.
    EXPECT_FALSE(View().IsStarting());
    ASSERT_TRUE(engine::ui::Tap(Object("ZeroLampPopUp/Panel/OkButton")));
    EXPECT_FALSE(Shown("ZeroLampPopUp"));

    SetEntry("lamp", 1);
    ASSERT_TRUE(engine::ui::Tap(Object("BookDetailedPanel/Scroll/Content/ReadRow/ReadButton")));
    Settle();
    EXPECT_TRUE(ChapterLoading());
}

TEST_F(BookViewUITest, AFailedStartTakesTheLoadingPictureDown) {
    Boot();
    Prepare(Amber, {2, 0, 1});
    Open(Amber);
    View().ShowPopUpToRestart();
    // A lamp balance that is not a number fails the flow after the restart has shown the loading picture.
    SetEntry("lamp", std::string("x"));
    View().RestartPlaythrough();
    Settle();
    EXPECT_FALSE(ChapterLoading());
    // The failure must undo what the flow had already changed on screen and release the buttons,
    // or the reader would be stuck behind the picture.
    EXPECT_FALSE(Shown("LoadingSceneImage"));
    EXPECT_FALSE(View().IsStarting());
    // Only the start of the message is compared, so the reason logged after it may change freely.
    EXPECT_TRUE(harness.log.Contains(engine::LogLevel::Error, "varmo - RestartPlaythrough failed: "));
}

TEST_F(BookViewUITest, RestartResetsTheBookAndStartsItThroughTheGates) {
    struct Case {
        const char* name;
        int book;
        std::optional<BookStatsTypeEnum> stats; // replaces the book's own types when set
        std::optional<BookInventoryTypeEnum> inventory;
        int lamp;
        const char* popUp; // empty: the chapter starts
        std::vector<const char*> cleared;
    };
    // The lists a restart can clear. Each case names the ones that must become zero; the others
    // have to keep their values.
    const std::vector<const char*> allLists{"mcStats", "npcStats", "cnpcStats", "inventory", "trigger"};
    const Case cases[] = {
        {"stats and inventory of every kind", Amber, {}, {}, 2, "", allLists},
        {"main-character stats only, no lamp",
         Amber,
         BookStatsTypeEnum::OnlyMC,
         BookInventoryTypeEnum::None,
         0,
         "ZeroLampPopUp",
         {"mcStats", "trigger"}},
        {"relations and items",
         Amber,
         BookStatsTypeEnum::OnlyNpc,
         BookInventoryTypeEnum::OnlyInventory,
         3,
         "",
         {"npcStats", "cnpcStats", "inventory", "trigger"}},
        {"knowledge only counts as no items",
         Amber,
         BookStatsTypeEnum::None,
         BookInventoryTypeEnum::OnlyDb,
         1,
         "",
         {"trigger"}},
        {"a book without stats", Silver, {}, {}, 1, "", {"trigger"}},
        {"an 18+ book not yet confirmed", Heir, {}, {}, 1, "Plus18PopUp", {"trigger"}},
    };
    const char* const settingKeys[] = {"background",       "background_sound", "melody_sound",
                                       "costumization_id", "event_dress_id",   "event_accessory_id",
                                       "event_hair_id",    "seconds",          "node"};
    Boot();
    for (const Case& restart : cases) {
        SCOPED_TRACE(restart.name);
        const std::string name = Name(restart.book);
        // The values written from here on differ from what a restart leaves behind, so a reset
        // step that is skipped shows up in the checks below.
        SetEntry(name + "chapter", 1);
        SetEntry(name + "restarted", 0);
        SetEntry(name + "rewardedChapter", 0);
        SetEntry(name + "items", std::string("1|1|1|1|1"));
        for (const char* list : allLists) {
            SetEntry(name + list, std::string("3|0|5"));
        }
        SetEntry("lamp", restart.lamp);
        for (const char* key : settingKeys) {
            harness.settings.SetInt(std::string(key) + name, 4);
        }
        harness.settings.DeleteKey(PlayerPrefsHandler::FIRST_18_INT);
        LoadHome();
        // A copy, so the types replaced for this case do not reach the catalogue or the later
        // cases.
        Book book = BookAt(restart.book);
        book.bookStatsType = restart.stats.value_or(book.bookStatsType);
        book.bookInventoryType = restart.inventory.value_or(book.bookInventoryType);
        Open(book, restart.book);

        View().ShowPopUpToRestart();
        ASSERT_TRUE(Shown("RestartPopUp"));
        EXPECT_EQ(View().RestartChapterIndex(), 0);
        ASSERT_TRUE(engine::ui::Tap(Object("RestartPopUp/Panel/ConfirmButton")));
        Settle();

        const bool started = std::string(restart.popUp).empty();
        // The reset is checked for stopped starts too: it happens before the gates, so the book is
        // back at chapter 0 even when a pop-up keeps the chapter from loading.
        EXPECT_EQ(Entry(name + "chapter"), 0);
        // A start stopped at a gate has taken no lamp, so the restart stays unpaid and a later
        // start will still charge it.
        EXPECT_EQ(Entry(name + "restarted"), started ? BookViewUI::RestartedAndPaid : BookViewUI::Restarted);
        EXPECT_EQ(Entry(name + "rewardedChapter"), -1) << "the chapters read again pay their reward again";
        // The items are not simply zeroed: from five ones the second and the fourth become 2 and
        // the rest 0.
        EXPECT_EQ(TextEntry(name + "items"), "0|2|0|2|0");
        for (const char* list : allLists) {
            // The string_view makes find compare the text. Comparing the const char pointers
            // themselves would depend on whether equal literals share an address.
            const bool cleared = std::find(restart.cleared.begin(), restart.cleared.end(),
                                           std::string_view(list)) != restart.cleared.end();
            // Clearing keeps the number of values, so "3|0|5" becomes "0|0|0" and not an empty
            // text.
            EXPECT_EQ(TextEntry(name + list), cleared ? "0|0|0" : "3|0|5") << list;
        }
        for (const char* key : settingKeys) {
            // These settings are removed and not set to 0, while the serialized background checked
            // next is written with a fixed starting value.
            EXPECT_FALSE(harness.settings.HasKey(std::string(key) + name)) << key;
        }
        EXPECT_EQ(harness.settings.GetString("background_serialized" + name), "0|0|0|0|1");
        EXPECT_EQ(ChapterLoading(), started);
        // A restarted book at its first chapter costs a lamp.
        EXPECT_EQ(Entry("lamp"), started ? restart.lamp - 1 : restart.lamp);
        if (!started) {
            EXPECT_TRUE(Shown(restart.popUp));
            EXPECT_FALSE(Shown("RestartPopUp"));
            EXPECT_FALSE(Shown("LoadingSceneImage"));
        }
    }
}

} // namespace
} // namespace varmo::test
