/*
 * Runs the bundle service against real folders: a load copies a bundle's files from the content
 * folder into the cache and returns their bytes. Work is asynchronous, so tests start a task and
 * then let AwaitTask run the application until it ends, which also rethrows its failure. The
 * fixture gives each test its own content copy, cache folder and service, and a failure handler
 * that records what the service reports. Later tests cover stale copies, queue order, handle
 * release, shutdown, links, FIFOs and file modes.
 */
#include "platform/content/LocalContentBundles.h"

#include "engine/core/Application.h"
#include "platform/content/ContentError.h"
#include "platform/support/AwaitTask.h"
#include "support/TemporaryFolder.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace platform {
namespace {

using testing::AwaitTask;

// Two steps up from this source file: tests/platform/content, then tests/platform, then down into
// fixtures/content. The source tree must therefore be present when the tests run.
const std::filesystem::path fixtureContent =
    std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "content";

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(input), {}};
}

// Made signed to match the sizes the service returns. A missing file throws here.
std::int64_t SizeOf(const std::filesystem::path& file) {
    return static_cast<std::int64_t>(std::filesystem::file_size(file));
}

// A copy of the fixture content (so tests may edit it) and a cache folder in a fresh data folder.
class LocalContentBundlesTest : public ::testing::Test {
protected:
    // The content must be copied before the catalogue is loaded from it, so the service is built
    // in the body, through the optional, and not in an initialiser.
    LocalContentBundlesTest() {
        std::filesystem::copy(fixtureContent, content, std::filesystem::copy_options::recursive);
        bundles.emplace(ContentCatalog::Load(content), cache);
        bundles->SetFailureHandler([this](const std::string& key, const std::string& message) {
            failures.emplace_back(key, message);
        });
    }

    // Waits for the load to end and returns its asset, or throws the load's error. For tests that
    // need no handle.
    std::shared_ptr<const ContentAsset> Load(std::string_view key) {
        return AwaitTask(app, bundles->Load(key).GetTask());
    }
    // Lists paths relative to the cache folder, leaving out directories. The iterator throws on a
    // missing folder, hence the check. Its order is unspecified, so compare the result only with
    // lists of at most one file or sort it first.
    std::vector<std::filesystem::path> CachedFiles() const {
        std::vector<std::filesystem::path> files;
        if (std::filesystem::exists(cache)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path().lexically_relative(cache));
                }
            }
        }
        return files;
    }

    // Declared first and so destroyed last, after the service whose tasks it runs.
    engine::Application app;
    testsupport::TemporaryFolder folder;
    std::filesystem::path content = folder / "content";
    std::filesystem::path cache = folder / "data" / "content-cache";
    // Optional so that a test can destroy the service early with reset().
    std::optional<LocalContentBundles> bundles;
    std::vector<std::pair<std::string, std::string>> failures;
};

TEST_F(LocalContentBundlesTest, LoadCopiesTheBundleIntoTheCacheAndReturnsItsBytes) {
    ContentHandle handle = bundles->Load("TestBookArt");
    // Load only queues the work; nothing is finished until the application runs.
    EXPECT_FALSE(handle.IsDone());

    std::shared_ptr<const ContentAsset> asset = AwaitTask(app, handle.GetTask());

    EXPECT_TRUE(handle.IsDone());
    EXPECT_DOUBLE_EQ(handle.DownloadedFraction(), 1.0);
    EXPECT_EQ(asset->key, "TestBookArt");
    EXPECT_EQ(asset->type, ContentType::Sprite);
    ASSERT_EQ(asset->files.size(), 2u);
    // The cover comes first and loading.png second; the link test relies on index 1 as well.
    EXPECT_EQ(asset->files[0].path, "art/cover.png");
    EXPECT_EQ(asset->files[0].data, ReadFile(content / "art/cover.png"));
    EXPECT_EQ(asset->files[1].data, ReadFile(content / "art/loading.png"));
    // The cache mirrors the content folder's relative paths.
    EXPECT_EQ(ReadFile(cache / "art/cover.png"), ReadFile(content / "art/cover.png"));
    EXPECT_TRUE(failures.empty());
}

TEST_F(LocalContentBundlesTest, EachCatalogueTypeArrivesWithItsType) {
    struct Case {
        const char* key;
        ContentType type;
    };
    for (Case expected :
         {Case{"TestBookDressData0", ContentType::DataSet}, Case{"TestBook0Rus0", ContentType::DialogGraph},
          Case{"TestBook0translate", ContentType::Text}, Case{"Click", ContentType::Audio}}) {
        std::shared_ptr<const ContentAsset> asset = Load(expected.key);
        EXPECT_EQ(asset->type, expected.type) << expected.key;
        ASSERT_EQ(asset->files.size(), 1u);
        // The asset's path is relative to the content folder, so it also locates the source file.
        EXPECT_EQ(asset->files[0].data, ReadFile(content / asset->files[0].path)) << expected.key;
    }
}

TEST_F(LocalContentBundlesTest, KeyOutsideTheCatalogueFailsOnceThroughTheHook) {
    // Keys are looked up, not used as paths: a bundle's own file path, a path climbing out of the
    // folder and a key in the wrong case are all unknown.
    for (const char* key :
         {"NoSuchKey", "", "books/test/DressData0.json", "../content/catalog.json", "testbookart"}) {
        // Cleared so that the count below belongs to this key alone.
        failures.clear();
        ContentHandle handle = bundles->Load(key);

        EXPECT_THROW(AwaitTask(app, handle.GetTask()), ContentError) << key;
        // Two more frames give a second, late report the chance to show up.
        app.RunFrames(2);
        ASSERT_EQ(failures.size(), 1u) << key;
        EXPECT_EQ(failures[0].first, key);
        EXPECT_NE(failures[0].second.find("no content bundle"), std::string::npos) << failures[0].second;
    }
    EXPECT_TRUE(CachedFiles().empty());
}

TEST_F(LocalContentBundlesTest, MissingFileFailsTheLoadThroughTheHook) {
    // The fixture constructor loaded the catalogue without complaint, so a listed file that does
    // not exist is noticed only when its bundle is loaded.
    EXPECT_THROW(Load("TestBookMissing"), ContentError);

    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].first, "TestBookMissing");
    EXPECT_NE(failures[0].second.find("books/test/Missing.json"), std::string::npos) << failures[0].second;
}

TEST_F(LocalContentBundlesTest, DownloadSizeCacheListAndSizesFollowTheFilesOnDisk) {
    std::int64_t artBytes = SizeOf(content / "art/cover.png") + SizeOf(content / "art/loading.png");
    std::int64_t clickBytes = SizeOf(content / "audio/click.wav");
    // Before any load, the download size is the full size of the bundle's files.
    EXPECT_EQ(AwaitTask(app, bundles->GetDownloadSize("TestBookArt")), artBytes);
    EXPECT_TRUE(bundles->CachedKeys().empty());

    Load("TestBookArt");
    Load("Click");

    EXPECT_EQ(AwaitTask(app, bundles->GetDownloadSize("TestBookArt")), 0);
    // Sorted by key, not by load order: TestBookArt was loaded first.
    EXPECT_EQ(bundles->CachedKeys(), (std::vector<std::string>{"Click", "TestBookArt"}));
    EXPECT_EQ(bundles->CachedSize("TestBookArt"), artBytes);
    EXPECT_EQ(bundles->CachedSize(), artBytes + clickBytes);

    AwaitTask(app, bundles->ClearCache("TestBookArt"));

    // Clearing one bundle also removes the folder it leaves empty, while the other bundle's file
    // stays.
    EXPECT_FALSE(std::filesystem::exists(cache / "art"));
    EXPECT_EQ(CachedFiles(), (std::vector<std::filesystem::path>{"audio/click.wav"}));
    EXPECT_EQ(bundles->CachedSize("TestBookArt"), 0);
    EXPECT_EQ(bundles->CachedSize(), clickBytes);
    EXPECT_EQ(AwaitTask(app, bundles->GetDownloadSize("TestBookArt")), artBytes);
    EXPECT_EQ(bundles->CachedKeys(), (std::vector<std::string>{"Click"}));
}

TEST_F(LocalContentBundlesTest, ClearingTheWholeCacheRemovesEveryFile) {
    Load("TestBookArt");
    Load("TestBook0Rus0");
    // Without files here, the emptiness checked after clearing would prove nothing.
    ASSERT_FALSE(CachedFiles().empty());

    AwaitTask(app, bundles->ClearCache());

    EXPECT_TRUE(CachedFiles().empty());
    EXPECT_EQ(bundles->CachedSize(), 0);
    EXPECT_TRUE(bundles->CachedKeys().empty());
    // The cache fills again on the next load.
    EXPECT_EQ(Load("TestBookArt")->files.size(), 2u);
}

TEST_F(LocalContentBundlesTest, UnknownKeyFailsDownloadSizeAndClearWithoutTheLoadHook) {
    EXPECT_THROW(AwaitTask(app, bundles->GetDownloadSize("NoSuchKey")), ContentError);
    EXPECT_THROW(AwaitTask(app, bundles->ClearCache("NoSuchKey")), ContentError);
    // CachedSize answers an unknown key with 0, where the two tasks above throw. The failure
    // handler hears of failed loads, not of these calls.
    EXPECT_EQ(bundles->CachedSize("NoSuchKey"), 0);
    EXPECT_TRUE(failures.empty());
}

TEST_F(LocalContentBundlesTest, EditedContentIsCopiedAgain) {
    Load("TestBookDressData0");
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the service looks.
    std::ofstream(content / "books/test/DressData0.json", std::ios::trunc) << R"({"dressesSet":[]})";

    // The new text is 17 bytes long. The outdated copy counts for nothing, so the whole file is
    // due again and the key leaves the cached list.
    EXPECT_EQ(AwaitTask(app, bundles->GetDownloadSize("TestBookDressData0")), 17);
    EXPECT_TRUE(bundles->CachedKeys().empty());
    EXPECT_EQ(Load("TestBookDressData0")->files[0].data, R"({"dressesSet":[]})");
}

// Both are started before the application runs. Had the clear gone first, the load would have left
// its files in the cache; had it cut in midway, the load could have lost them.
TEST_F(LocalContentBundlesTest, ClearQueuedRightAfterALoadActsAfterIt) {
    ContentHandle handle = bundles->Load("TestBookArt");
    engine::Task<> clear = bundles->ClearCache("TestBookArt");

    EXPECT_EQ(AwaitTask(app, handle.GetTask())->files.size(), 2u);
    AwaitTask(app, clear);

    EXPECT_TRUE(CachedFiles().empty());
}

// Copies of a handle share one state, so releasing through one is seen by the other. Releasing
// again does no harm, and the key stays readable.
TEST_F(LocalContentBundlesTest, ReleaseInvalidatesEveryCopyOfTheHandle) {
    ContentHandle handle = bundles->Load("Click");
    ContentHandle copy = handle;
    AwaitTask(app, handle.GetTask());

    copy.Release();

    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(handle.IsDone());
    EXPECT_FALSE(handle.GetTask().IsValid());
    EXPECT_DOUBLE_EQ(handle.DownloadedFraction(), 0.0);
    handle.Release();
    EXPECT_EQ(handle.Key(), "Click");
}

// The handle outlives the service. Its task ends as cancelled, which is not a failure, so the
// handler is not called.
TEST_F(LocalContentBundlesTest, DestroyingTheServiceCancelsPendingLoads) {
    ContentHandle handle = bundles->Load("TestBookArt");

    bundles.reset();
    app.RunFrames(2);

    EXPECT_TRUE(handle.GetTask().IsCancelled());
    EXPECT_TRUE(failures.empty());
}

// Links planted in the cache (at the cache folder, a folder in it, or a file's place) are replaced, never
// followed: the copy stays inside the cache and the place a link named is left untouched.
TEST_F(LocalContentBundlesTest, LinksPlantedInTheCacheAreNeverFollowed) {
    const std::filesystem::path outside = folder / "outside";
    std::filesystem::create_directories(outside / "art");
    std::filesystem::create_directories(cache);
    // The target exists and is writable, so a copy that followed the link would succeed and leave
    // its files there.
    std::filesystem::create_directory_symlink(outside / "art", cache / "art");
    Load("TestBookArt");
    EXPECT_TRUE(std::filesystem::is_empty(outside / "art"));
    EXPECT_FALSE(std::filesystem::is_symlink(cache / "art"));
    EXPECT_EQ(ReadFile(cache / "art/cover.png"), ReadFile(content / "art/cover.png"));

    // Removing the cached file frees its name for the link and makes the next load copy it again.
    std::filesystem::remove(cache / "art/loading.png");
    std::ofstream(outside / "loading.png") << "not the game's";
    std::filesystem::create_symlink(outside / "loading.png", cache / "art/loading.png");
    EXPECT_EQ(Load("TestBookArt")->files[1].data, ReadFile(content / "art/loading.png"));
    EXPECT_EQ(ReadFile(outside / "loading.png"), "not the game's");

    // Now the cache folder itself is the link. The outside folder still has its empty art folder,
    // where a followed link would put the cover.
    std::filesystem::remove_all(cache);
    std::filesystem::create_directory_symlink(outside, cache);
    Load("TestBookArt");
    EXPECT_FALSE(std::filesystem::exists(outside / "art/cover.png"));
    // symlink_status describes the entry itself, where status would look through a link.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(cache / "art/cover.png")));
}

TEST_F(LocalContentBundlesTest, AContentFileThatIsAFifoFailsTheLoadAtOnce) {
    // mkfifo fails if the name is taken. Opening a FIFO for reading normally blocks until a writer
    // appears, so a load that did so would hang this test.
    std::filesystem::remove(content / "art/cover.png");
    ASSERT_EQ(mkfifo((content / "art/cover.png").c_str(), 0600), 0);
    EXPECT_THROW(Load("TestBookArt"), ContentError);
    ASSERT_EQ(failures.size(), 1u);
    // Nothing of the service waits on the FIFO, so it also goes away at once.
    bundles.reset();
}

TEST_F(LocalContentBundlesTest, CachedFilesAreOwnerOnlyWhateverTheUmask) {
    // With an empty mask the system strips no permission bits, so the modes seen below are those
    // the service asked for. The mask belongs to the whole process and is put back before the
    // checks, which may leave the test early.
    const mode_t previous = umask(0);
    Load("TestBookArt");
    umask(previous);
    struct stat status {};
    ASSERT_EQ(stat((cache / "art/cover.png").c_str(), &status), 0);
    // The mask 0777 drops the file type bits that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((cache / "art").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

} // namespace
} // namespace platform
