/*
 * Drives the item offer, the player's name entry and the achievement pop-up on a speech stage,
 * then checks what they show, store and report. Each stage class builds its panel on the canvas
 * and finds objects by path, so tests read the outcome from the scene and from stored entries.
 * Backend work is asynchronous: a test starts an action, steps time with RunSeconds and only then
 * looks. Fault rules hold or fail database writes to reach the time-out and error branches. The
 * pop-ups' events are static, so the stages that subscribe to them clear them again when
 * destroyed.
 */
#include "engine/async/CompletionSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/scenes/PlayerSetUpTemplates.h"
#include "game/story/NodeParser.h"
#include "game/story/SpeechStage.h"
#include "game/story/playersetup/PlayerNameConfirmation.h"
#include "game/story/playersetup/PlayerSetUpStart.h"
#include "game/story/popup/AchievementPopUp.h"
#include "game/story/popup/ItemGivingPopUp.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace varmo {
namespace {

using platform::DatabaseCall;

// The item-giving pop-up over three chapter items: 0 free, 1 for 5 crystals with a stat bonus, 2 free.
class GivingStage : public test::SpeechStage {
public:
    GivingStage() : SpeechStage(true) {
        popUp = ItemGivingPopUp::Create(*canvas, nullptr);
        for (int id = 0; id < 3; ++id) {
            InventoryItem item;
            item.id = id;
            item.visualName = "Item " + std::to_string(id);
            // Item 1 is the only one with a price and a stat bonus, so a charge or a badge in a
            // test can come only from it.
            item.price = id == 1 ? 5 : 0;
            item.statValue = id == 1 ? 2 : 0;
            NodeParser::content.inventoryData.push_back(item);
        }
        // The handler captures this stage, while the event is static and outlives it, so the
        // destructor has to remove the handler.
        ItemGivingPopUp::OnItemGot.Subscribe([this](std::string port) { reported.push_back(port); });
        // The lists are indexed by item id. Item 0 starts at 5 so that a test can tell a count
        // that is set from one that is added to: an offer of 2 must end as 2, not 7.
        SetList("inventory", {5, 0, 0});
        SetList("inventoryPaid", {0, 0, 0});
        // Enough for item 1 at 5 crystals, which leaves 15.
        SetCrystals(20);
    }
    // Without this, the next stage's pop-up would call a handler that points to a destroyed stage.
    ~GivingStage() { ItemGivingPopUp::OnItemGot.Clear(); }

    void SetCrystals(int crystals) {
        auto write = harness.Manager().SetDatabaseEntryAsync("crystal", crystals);
        // Waits until the balance is written, so a later offer or tap does not run ahead of it.
        harness.Await(write);
    }
    int Crystals() {
        int crystals = 0;
        harness.Manager().GetDatabaseEntry("crystal", crystals);
        return crystals;
    }
    // Takes pairs of item id and quantity. Their order matters: the position of a pair, not its
    // id, is the number in the reported port.
    void Offer(const std::vector<std::pair<int, int>>& offers) {
        std::vector<ItemOptions> options;
        for (const auto& [id, quantity] : offers) {
            // Each option carries the same text, "item", so a title such as "Item 1" on the card
            // must come from the chapter's inventory data.
            options.push_back({id, "item", quantity});
        }
        popUp->SetData(options);
    }
    // The path starts at the pop-up's own object and must exist, as the result of Find is used
    // without a check.
    bool Shown(const std::string& path) { return popUp->gameObject().Find(path)->activeSelf(); }
    std::string TextOf(const std::string& path) {
        return popUp->gameObject().Find(path)->GetComponent<engine::Text>()->text();
    }
    engine::Color ColorOf(const std::string& path) {
        return popUp->gameObject().Find(path)->GetComponent<engine::Image>()->color();
    }

    engine::Ref<ItemGivingPopUp> popUp;
    // The ports in the order they were reported; its size shows whether a take reported more than
    // once.
    std::vector<std::string> reported;
};

// The tint of a browse button that has no further offer in its direction.
const engine::Color Grey(0.47f, 0.47f, 0.47f, 1.0f);

TEST(ItemGivingPopUpTest, OneOfferHidesTheBrowseButtonsAndSideCards) {
    GivingStage stage;
    stage.Offer({{0, 1}});
    EXPECT_FALSE(stage.Shown("Card/Showcase/LeftButton"));
    EXPECT_FALSE(stage.Shown("Card/Showcase/RightButton"));
    EXPECT_FALSE(stage.Shown("Card/Showcase/LeftCard"));
    EXPECT_FALSE(stage.Shown("Card/Showcase/RightCard"));
    // A quantity of 1 shows no count, while a quantity of 3 in the browsing test shows "x3".
    EXPECT_FALSE(stage.Shown("Card/Quantity"));
}

TEST(ItemGivingPopUpTest, BrowsingStopsAtTheEndsWhichAreGreyedAndShowsEachOffer) {
    GivingStage stage;
    stage.Offer({{0, 1}, {1, 3}, {2, 1}});
    // With several offers both buttons stay visible, and the one at an end is only greyed.
    EXPECT_TRUE(stage.Shown("Card/Showcase/LeftButton"));
    EXPECT_EQ(stage.ColorOf("Card/Showcase/LeftButton"), Grey);
    EXPECT_EQ(stage.ColorOf("Card/Showcase/RightButton"), engine::Color::White());
    EXPECT_FALSE(stage.Shown("Card/Showcase/LeftCard"));
    EXPECT_TRUE(stage.Shown("Card/Showcase/RightCard"));
    // A step left from index 0 is ignored; it does not wrap round to index 2.
    stage.popUp->ChangeItem(-1);
    EXPECT_EQ(stage.popUp->Index(), 0);

    stage.popUp->ChangeItem(1);
    EXPECT_EQ(stage.TextOf("Card/Name"), "Item 1");
    EXPECT_TRUE(stage.Shown("Card/Quantity"));
    EXPECT_EQ(stage.TextOf("Card/Quantity"), "x3");
    // Item 1 has a price and no paid mark yet, so the price badge is shown.
    EXPECT_TRUE(stage.Shown("Card/Badges/Price"));
    EXPECT_EQ(stage.TextOf("Card/Badges/Price/Value"), "5");
    EXPECT_EQ(stage.TextOf("Card/Badges/Stat/Value"), "+2");

    // From index 1 the first step reaches the last offer, 2, and the second has nowhere to go.
    stage.popUp->ChangeItem(1);
    stage.popUp->ChangeItem(1);
    EXPECT_EQ(stage.popUp->Index(), 2);
    EXPECT_EQ(stage.ColorOf("Card/Showcase/RightButton"), Grey);
    EXPECT_FALSE(stage.Shown("Card/Showcase/RightCard"));
    EXPECT_FALSE(stage.Shown("Card/Badges/Price"));
}

TEST(ItemGivingPopUpTest, AnItemTakenBeforeIsFree) {
    GivingStage stage;
    // The mark at index 1 records that item 1 was taken before. That alone makes it free: its
    // price in the chapter data is still 5.
    stage.SetList("inventoryPaid", {0, 1, 0});
    stage.Offer({{1, 1}});
    EXPECT_FALSE(stage.Shown("Card/Badges/Price"));
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.Crystals(), 20);
    // Item 1 is the first and only offer here, so the port ends in 0 and not in its id.
    EXPECT_EQ(stage.reported, std::vector<std::string>{"itemsGot 0"});
}

// How a take ends, by what the database does with its write.
struct TakeCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    std::string name;
    // The balance before the tap, to be compared with the price of 5.
    int crystals;
    // Holds the write for this long before the database answers; 0 for none.
    double hold;
    // Lets the write through once it has timed out.
    bool releaseAfterTimeout;
    bool failWrites;
    // A failed or late write still reports, so the story can go on; only a lack of crystals holds
    // the report back.
    bool expectReported;
    bool expectError;
    // True whenever an error or the crystal pop-up is shown, because both are found under this
    // pop-up's object.
    bool expectOpen;
    // Whether the price was taken in the end: only together with the item.
    bool expectPaid;
};

class ItemGivingTakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(ItemGivingTakeTest, ReportsTheOfferOnceAndShowsTheOutcome) {
    const TakeCase& c = GetParam();
    GivingStage stage;
    stage.SetCrystals(c.crystals);
    stage.Offer({{0, 2}, {1, 1}});
    // Selects the paid item at position 1, which is why a report must read "itemsGot 1".
    stage.popUp->ChangeItem(1);
    // The writes of the book's entries, which the crystals are written with.
    const platform::DatabasePath book = platform::DatabasePath::Parse(
        "users/" + stage.harness.Manager().GetUserMetadata().Id + "/Amber Gate");
    // The rules are set only now, so that the writes of the set-up above go through. Both kinds of
    // call are covered, so the test does not depend on which one the take uses.
    for (const DatabaseCall call : {DatabaseCall::SetValue, DatabaseCall::UpdateChildren}) {
        // The late-landing case has a hold of 0 but needs its write held as well, until the test
        // releases it.
        if (c.hold > 0.0 || c.releaseAfterTimeout) {
            stage.harness.faults->Hold({book, call});
        }
        if (c.failWrites) {
            stage.harness.faults->Fail({book, call});
        }
    }
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    // A second tap while the take runs does nothing.
    stage.popUp->ButtonClicked();
    if (c.releaseAfterTimeout) {
        // Half a second has already passed since the tap, so this step ends after the time-out and
        // the write is released too late.
        stage.RunSeconds(ItemGivingPopUp::WriteTimeoutMilliseconds / 1000.0);
        // The rules go before the release, so a write that follows a released one is not held
        // again.
        stage.harness.faults->ClearRules();
        stage.harness.faults->ReleaseAll();
    } else if (c.hold > 0.0) {
        // The 21 seconds have to outlast the pop-up's time-out. The write is still held when the
        // outcome is checked and is let through only further down.
        stage.RunSeconds(c.hold);
    }
    stage.RunSeconds(0.5);

    EXPECT_EQ(stage.reported.size(), c.expectReported ? 1u : 0u);
    if (c.expectReported) {
        EXPECT_EQ(stage.reported.front(), "itemsGot 1");
    }
    EXPECT_EQ(stage.Shown("ItemGivingErrorPopUp"), c.expectError);
    EXPECT_EQ(stage.popUp->gameObject().activeSelf(), c.expectOpen);
    // Only the case with 3 crystals falls short of the price of 5.
    EXPECT_EQ(stage.Shown("CrystalPopUp"), c.crystals < 5);

    // A held take lands once the database answers: paid once, and only with the item.
    stage.harness.faults->ClearRules();
    stage.harness.faults->ReleaseAll();
    stage.RunSeconds(0.5);
    // A take that timed out still costs its 5 crystals once the write lands, so 20 becomes 15; a
    // refused write leaves 20.
    EXPECT_EQ(stage.Crystals(), c.expectPaid ? c.crystals - 5 : c.crystals);
    EXPECT_EQ(stage.List("inventoryPaid")[1], c.expectPaid ? 1 : 0);

    // After it has reported, the button no longer charges.
    const int crystals = stage.Crystals();
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    // With too few crystals nothing was reported, and what another tap does then is not checked.
    if (c.expectReported) {
        EXPECT_EQ(stage.Crystals(), crystals);
        EXPECT_EQ(stage.reported.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ItemGivingTakeTest,
    ::testing::Values(TakeCase{"Confirmed", 20, 0.0, false, false, true, false, false, true},
                      TakeCase{"TooFewCrystals", 3, 0.0, false, false, false, false, true, false},
                      TakeCase{"TheWriteTimesOut", 20, 21.0, false, false, true, true, true, true},
                      TakeCase{"TheWriteLandsAfterItsTimeOut", 20, 0.0, true, false, true, true, true, true},
                      // A write the database refuses fails the take, and with it the payment.
                      TakeCase{"WritesFailAtTheDatabase", 20, 0.0, false, true, true, true, true, false}),
    [](const auto& info) { return info.param.name; });

// The order must match the names in EndingName, which uses the value as an index.
enum class Ending { InTime, FailsInTime, Late };

class TimeOutTest : public ::testing::TestWithParam<Ending> {};

TEST_P(TimeOutTest, TrueInTimeFalseWhenLateAndAFailureInTimeIsRethrown) {
    test::SpeechStage stage;
    // Stands in for the database write and lets the test choose when and how it ends.
    engine::CompletionSource<> write;
    // Empty means that no answer came back, which sets a rethrown failure apart from false for a
    // time-out.
    std::optional<bool> result;
    bool failed = false;
    // Kept in a variable: the coroutine reads its captures through the closure.
    auto body = [&]() -> engine::Task<> {
        try {
            auto timed = ItemGivingPopUp::MakeTaskWithTimeOut(write.GetTask(), 1000);
            result = co_await timed;
        } catch (const std::runtime_error&) {
            failed = true;
        }
    };
    // Declared after the closure and the values it refers to, so the task is destroyed before
    // them.
    auto wait = body();
    // Half of the 1000 ms limit, so a write completed now is in time.
    stage.RunSeconds(0.5);
    if (GetParam() == Ending::InTime) {
        write.TrySetResult();
    } else if (GetParam() == Ending::FailsInTime) {
        write.TrySetException(std::make_exception_ptr(std::runtime_error("unavailable")));
    }
    // Brings the total to 1.5 seconds, past the limit, so the late case has timed out by now.
    stage.RunSeconds(1.0);
    EXPECT_EQ(failed, GetParam() == Ending::FailsInTime);
    // Expects true in time, false when late and no value at all after a failure.
    EXPECT_EQ(result, GetParam() == Ending::FailsInTime ? std::nullopt
                                                        : std::optional<bool>(GetParam() == Ending::InTime));
    // A write that lands after the time-out changes nothing more.
    write.TrySetResult();
    stage.RunSeconds(0.1);
    EXPECT_EQ(failed, GetParam() == Ending::FailsInTime);
}

std::string EndingName(const ::testing::TestParamInfo<Ending>& info) {
    constexpr std::array<const char*, 3> names{"InTime", "FailsInTime", "Late"};
    return names[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Endings, TimeOutTest,
                         ::testing::Values(Ending::InTime, Ending::FailsInTime, Ending::Late), EndingName);

TEST(ItemGivingPopUpTest, TheCountIsSetToTheOfferAndThePaidMarkWritten) {
    GivingStage stage;
    stage.Offer({{0, 2}, {1, 1}});
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    // The stored 5 is replaced by the offered 2. Item 1 was on offer too but not selected, so its
    // count stays 0.
    EXPECT_EQ(stage.List("inventory"), (std::vector<int>{2, 0, 0}));
    // A free item is marked as paid as well.
    EXPECT_EQ(stage.List("inventoryPaid"), (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(stage.reported, std::vector<std::string>{"itemsGot 0"});
    EXPECT_FALSE(stage.popUp->gameObject().activeSelf());
}

TEST(ItemGivingPopUpTest, AnItemBeyondTheStoredListsIsPaidTogetherWithItsRecord) {
    GivingStage stage;
    // Both lists hold one entry, so item 1 lies just past their end and the take has to lengthen
    // them.
    stage.SetList("inventory", {5});
    stage.SetList("inventoryPaid", {0});
    stage.Offer({{1, 2}});
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.Crystals(), 15);
    // The lists grow only as far as the item taken, to two entries, although the chapter has three
    // items.
    EXPECT_EQ(stage.List("inventory"), (std::vector<int>{5, 2}));
    EXPECT_EQ(stage.List("inventoryPaid"), (std::vector<int>{0, 1}));
    EXPECT_FALSE(stage.Shown("ItemGivingErrorPopUp"));
}

TEST(ItemGivingPopUpTest, AnItemTheChapterLacksKeepsThePortsOfTheOthers) {
    GivingStage stage;
    // Id 9 is not in the chapter, so one offer is left to browse. Item 2 still reports port 1, its
    // place in the list as given; renumbering would send the story down the wrong branch.
    stage.Offer({{9, 1}, {2, 1}});
    EXPECT_EQ(stage.popUp->OfferCount(), 1u);
    stage.popUp->ButtonClicked();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.reported, std::vector<std::string>{"itemsGot 1"});
}

struct NameCase {
    std::string name;
    std::string typed;
    // Empty means that the name is accepted.
    std::optional<std::string_view> error;
};

class CheckNameTest : public ::testing::TestWithParam<NameCase> {};

// Mixes both kinds of line ending, letter cases and alphabets. The blank line at the end must not
// count as a word, since an empty word is contained in every name.
constexpr std::string_view Banned = "Fool\r\nxy\nБАКА\n\n";

TEST_P(CheckNameTest, RefusesWithTheFirstRuleTheNameBreaks) {
    EXPECT_EQ(PlayerNameConfirmation::NameError(GetParam().typed, "Лина", Banned), GetParam().error);
}

// Length counts letters, not bytes: "Ян" takes four bytes but is too short. "Fo Ol" is refused as
// "fool", so spaces and case do not hide a banned word. The short word "xy" is refused only as the
// whole name, so "X Y" fails while "Xyla" passes.
INSTANTIATE_TEST_SUITE_P(
    Values, CheckNameTest,
    ::testing::Values(
        NameCase{"TwoLetters", "Al", PlayerNameConfirmation::TooShortError},
        NameCase{"TwoCyrillicLetters", "Ян", PlayerNameConfirmation::TooShortError},
        NameCase{"ThreeCyrillicLetters", "Яна", std::nullopt},
        NameCase{"TwoWords", "Anna Maria", std::nullopt},
        NameCase{"LongBannedWordInside", "Bigfoolish", PlayerNameConfirmation::BannedWordError},
        NameCase{"BannedWordsCompareInLowerCase", "Fo Ol", PlayerNameConfirmation::BannedWordError},
        NameCase{"CyrillicBannedWordInUpperCase", "Бака", PlayerNameConfirmation::BannedWordError},
        NameCase{"ShortBannedWordAlone", "X Y", PlayerNameConfirmation::BannedWordError},
        NameCase{"ShortBannedWordInside", "Xyla", std::nullopt},
        NameCase{"LetterYo", "Алёна", PlayerNameConfirmation::AlphabetError},
        NameCase{"LetterEnye", "Nuñez", PlayerNameConfirmation::AlphabetError},
        NameCase{"Digits", "Agent007", std::nullopt},
        NameCase{"Emoji", "Ann\xF0\x9F\x98\x80", PlayerNameConfirmation::AlphabetError},
        NameCase{"DefaultNameIsAccepted", "Лина", std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST(CheckNameTest, TheDefaultNameOfEveryLanguagePasses) {
    EXPECT_EQ(PlayerNameConfirmation::NameError("Sofía", "Sofía", Banned), std::nullopt);
    EXPECT_EQ(PlayerNameConfirmation::NameError("Алёна", "Алёна", Banned), std::nullopt);
    // The same name is refused once it is not the default, because "í" is outside the accepted
    // letters.
    EXPECT_EQ(PlayerNameConfirmation::NameError("Sofía", "Лина", Banned),
              PlayerNameConfirmation::AlphabetError);
}

// The set-up panel of the "Story" scene over "Amber Gate".
class SetUpStage : public test::SpeechStage {
public:
    SetUpStage() { start = PlayerSetUpTemplates::Build(*canvas, nullptr); }
    engine::GameObject& Object(const std::string& path) { return *start->gameObject().Find(path); }
    std::optional<std::string> StoredName() {
        std::optional<std::string> name;
        // The key is the book's name and "playerName" joined with nothing between them.
        harness.Manager().GetDatabaseEntry("Amber GateplayerName", name);
        return name;
    }
    PlayerNameConfirmation& Confirmation() {
        return *start->gameObject().GetComponent<PlayerNameConfirmation>();
    }
    void Type(const std::string& text) {
        Object("EntryNamePanel/Card/InputField").GetComponent<engine::InputField>()->SetText(text);
    }

    engine::Ref<PlayerSetUpStart> start;
};

class HiddenNameTest : public ::testing::TestWithParam<std::string> {};

TEST_P(HiddenNameTest, StoresTheDefaultNameOfTheLanguageWithoutAskingForOne) {
    SetUpStage stage;
    // The language is set before DefaultName is read, since the expected name depends on it.
    stage.harness.settings.SetString(std::string(PlayerPrefsHandler::LANGUAGE_STR), GetParam());
    const std::string expected = PlayerNameConfirmation::DefaultName();
    // True hides the name entry, so the next step stores the default name and opens neither panel.
    stage.start->StartSetUp(true);
    stage.start->ToEnterName();
    stage.RunSeconds(0.5);
    EXPECT_FALSE(stage.Object("EntryNamePanel").activeSelf());
    EXPECT_FALSE(stage.Object("GreetingsPanel").activeSelf());
    EXPECT_EQ(stage.StoredName(), expected);
    EXPECT_FALSE(
        stage.Object("GreetingsPanel/Card/NextButton").GetComponent<engine::Button>()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Languages, HiddenNameTest, ::testing::Values("Rus", "Eng", "Esp"));

TEST(SetUpTest, TheNameEntryShowsTheRussianNoticeOnlyInRussian) {
    for (const std::string language : {"Rus", "Eng"}) {
        // Each language gets a new stage, so no panel state carries over from the one before.
        SetUpStage stage;
        stage.harness.settings.SetString(std::string(PlayerPrefsHandler::LANGUAGE_STR), language);
        stage.start->StartSetUp(false);
        stage.start->ToEnterName();
        EXPECT_TRUE(stage.Object("EntryNamePanel").activeSelf());
        EXPECT_EQ(stage.Object("EntryNamePanel/Card/RusNotification").activeSelf(), language == "Rus")
            << language;
    }
}

TEST(SetUpTest, ARefusedNameShowsWhyAndStoresNothingAnAcceptedOneIsStored) {
    SetUpStage stage;
    stage.start->StartSetUp(false);
    stage.start->ToEnterName();
    stage.Type("Al");
    stage.Confirmation().NameEntered();
    stage.RunSeconds(0.5);
    engine::GameObject& error = stage.Object("EntryNamePanel/Card/ErrorText");
    EXPECT_TRUE(error.activeSelf());
    // Passes both when nothing is stored and when another name is; only the refused "Al" must not
    // be there.
    EXPECT_NE(stage.StoredName(), std::optional<std::string>("Al"));

    // Changing the text is enough to hide the error, without confirming. A name of spaces alone
    // counts as not given and falls back to the default.
    stage.Type("   ");
    EXPECT_FALSE(error.activeSelf());
    EXPECT_EQ(stage.Confirmation().Name(), PlayerNameConfirmation::DefaultName());
    stage.Type("Anna Maria");
    stage.Confirmation().NameEntered();
    stage.RunSeconds(0.5);
    EXPECT_EQ(stage.StoredName(), std::optional<std::string>("Anna Maria"));
    // The running scene's data must change along with the stored entry.
    EXPECT_EQ(NodeParser::sceneData.PlayerName(), "Anna Maria");
    EXPECT_FALSE(stage.start->gameObject().activeSelf());
}

class AchievementStage : public test::SpeechStage {
public:
    AchievementStage() {
        popUp = AchievementPopUp::Create(*canvas, nullptr, nullptr, nullptr);
        // The event is static and this handler captures the stage, so the destructor clears it.
        AchievementPopUp::OnItemShownClicked.Subscribe([this] { ++closed; });
    }
    ~AchievementStage() { AchievementPopUp::OnItemShownClicked.Clear(); }
    bool Shown(const std::string& path) { return popUp->gameObject().Find(path)->activeSelf(); }

    engine::Ref<AchievementPopUp> popUp;
    int closed = 0;
};

TEST(AchievementPopUpTest, ShowsOnlyTheRewardsTheAchievementGives) {
    AchievementStage stage;
    stage.popUp->SetData("StartFirstBook");
    EXPECT_TRUE(stage.popUp->gameObject().activeSelf());
    EXPECT_TRUE(stage.Shown("Card/Rewards/CrystalReward"));
    EXPECT_FALSE(stage.Shown("Card/Rewards/LampReward"));
    EXPECT_EQ(stage.popUp->gameObject()
                  .Find("Card/Rewards/CrystalReward/Amount")
                  ->GetComponent<engine::Text>()
                  ->text(),
              "5");
    // The same pop-up is filled again without being closed, so the lamp hidden for the first
    // achievement has to be shown again.
    stage.popUp->SetData("SetupVarmo");
    EXPECT_TRUE(stage.Shown("Card/Rewards/CrystalReward"));
    EXPECT_TRUE(stage.Shown("Card/Rewards/LampReward"));
    // Filling the pop-up raises no event; only the click below does.
    EXPECT_EQ(stage.closed, 0);
    stage.popUp->OnClick();
    EXPECT_EQ(stage.closed, 1);
    EXPECT_FALSE(stage.popUp->gameObject().activeSelf());
}

TEST(AchievementPopUpTest, AnUnknownKeyStaysHiddenAndLetsTheStoryGoOn) {
    AchievementStage stage;
    stage.popUp->SetData("NoSuchAchievement");
    EXPECT_FALSE(stage.popUp->gameObject().activeSelf());
    // The event is raised at once without a click, as a hidden pop-up could not be tapped and the
    // story would wait for good.
    EXPECT_EQ(stage.closed, 1);
}

} // namespace
} // namespace varmo
