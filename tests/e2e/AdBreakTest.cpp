/*
 * Plays an ad break from start to finish in the running program and checks what the reader sees
 * and gains. The test picks a book, stores its chapter entry, loads the chapter and waits for the
 * sponsors pop-up, then watches the simulated video, closes it and checks the crystal bonus and
 * the banner. The steps depend on each other, so the ones that later steps need are ASSERTs, while
 * side checks are EXPECTs that let the run go on.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerSimulation.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/story/NodeParser.h"
#include "game/story/ui/AdPopUps.h"
#include "platform/ads/AdOverlay.h"
#include "tests/e2e/ProgramRun.h"

#include <gtest/gtest.h>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;

// Wraps a program run with lookups by object path and with taps that wait for their target.
class AdReader {
public:
    explicit AdReader(const std::filesystem::path& folder) : run(folder) {}

    template <class Predicate> bool RunUntil(Predicate predicate) {
        return run.RunUntil(std::move(predicate));
    }
    // Objects of the running scene, or of the overlays that outlive scenes.
    engine::GameObject* Find(const std::string& path) {
        // The active scene is searched first, so it wins if both scenes hold the path; the result
        // is null when neither does.
        engine::GameObject* found = run.app.Scenes().ActiveScene().Find(path);
        return found ? found : run.app.Scenes().PersistentScene().Find(path);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    bool Tap(const std::string& path) {
        // The target is looked up again at each try, so no pointer is kept while scenes change,
        // and the wait ends only once a tap is accepted.
        return RunUntil([&] {
            engine::GameObject* target = Find(path);
            return target && target->activeInHierarchy() && engine::ui::Tap(*target);
        });
    }
    std::string Entry(const std::string& key) {
        std::optional<std::string> value;
        run.Manager().GetDatabaseEntry(key, value);
        // A missing entry reads as an empty string, on which the std::stoi calls below would
        // throw; the crystal entry must therefore exist.
        return value.value_or("");
    }
    void KeepScreenshot(const std::string& name) { run.KeepScreenshot(name); }

    ProgramRun run;
};

TEST(AdBreakTest, ANewReaderWatchesTheSponsorsVideoAtTheBreakOfAmberGatesSecondChapterAndReadsOn) {
    DataFolder folder;
    AdReader reader(folder.Path());
    ASSERT_TRUE(reader.run.RunUntilFirstSceneChosen());
    NetworkManager& network = reader.run.Manager();
    // The book and its index are set together from the same list entry.
    for (std::size_t index = 0; index < network.GetBookInfo().size(); ++index) {
        if (network.GetBookInfo()[index].name == "Amber Gate") {
            network.SetCurrentBook(network.GetBookInfo()[index]);
            network.SetBookIndex(static_cast<int>(index));
        }
    }
    const std::string book = network.GetBookName();
    // The reader has read the first chapter.
    const engine::Task<> chapter = network.SetDatabaseEntryAsync(book + "chapter", 1);
    // The write has to finish before the loading scene starts, or the chapter could be opened from
    // the old entry.
    ASSERT_TRUE(reader.RunUntil([&] { return chapter.IsCompleted(); }));
    // Taken before the chapter opens, as the base the bonus is measured from: 20 here means
    // waiting for 25 later.
    const int crystalsBefore = std::stoi(reader.Entry("crystal"));

    engine::SceneManager::LoadScene(std::string(NetworkManager::LoadingChapterScene));
    ASSERT_TRUE(reader.RunUntil([&] { return reader.run.app.Scenes().ActiveSceneName() == "Story"; }));
    const std::string sponsors = std::string("StoryInterface/") + AdPopUps::SponsorsName;
    ASSERT_TRUE(reader.RunUntil([&] { return reader.Shown(sponsors); }));
    reader.run.app.Advance(1.0);
    EXPECT_TRUE(reader.run.services.Ads().BannerShown());
    EXPECT_TRUE(reader.Shown("BannerAd"));
    reader.KeepScreenshot("ad_sponsors_popup.png");

    // The video: a skip control at once, the close control once it has run.
    ASSERT_TRUE(reader.Tap(sponsors + "/Panel/BoosterButton"));
    ASSERT_TRUE(reader.RunUntil([&] { return reader.Shown("AdPanel"); }));
    // Shown is also false for a path that does not exist; the later tap on this same button proves
    // that the path is right.
    EXPECT_FALSE(reader.Shown("AdPanel/Backdrop/CloseButton"));
    reader.run.app.Advance(2.0);
    reader.KeepScreenshot("ad_panel.png");
    // The length comes from the default script instead of a fixed number, so the wait follows that
    // default. Together with the 2.0 already advanced, it goes past the video's end.
    reader.run.app.Advance(platform::SimulatedAdMediation::ShowScript{}.endsAfter);
    ASSERT_TRUE(reader.Tap("AdPanel/Backdrop/CloseButton"));

    // The bonus, and the story goes on past the break, which is never the resume point.
    ASSERT_TRUE(reader.RunUntil([&] { return std::stoi(reader.Entry("crystal")) == crystalsBefore + 5; }));
    ASSERT_TRUE(reader.RunUntil([&] { return !reader.Shown(sponsors); }));
    EXPECT_FALSE(reader.Shown("AdPanel"));
    EXPECT_GT(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CURRENT_NODE_INT()), 1);
    EXPECT_EQ(reader.run.app.Scenes().ActiveSceneName(), "Story");
    reader.run.app.Advance(4.0);
    reader.KeepScreenshot("ad_after_break.png");

    // Leaving the chapter takes the banner with it.
    engine::SceneManager::LoadScene(std::string(NetworkManager::HomescreenScene));
    ASSERT_TRUE(reader.RunUntil([&] { return reader.run.app.Scenes().ActiveSceneName() == "Homescreen"; }));
    // Checked with no further advance, so the banner must be gone by the time the home scene is
    // active.
    EXPECT_FALSE(reader.run.services.Ads().BannerShown());
    reader.run.app.Advance(1.0);
    reader.KeepScreenshot("home_balances.png");
}

} // namespace
} // namespace varmo
