/*
 * Damages one file of the data folder at a time and checks how the next start copes, then
 * separately checks the permissions of what a start writes. AllDamages crosses the files with the
 * kinds of damage, and each case runs the program twice on one folder: a first run fills the
 * stores, Damage alters one of them, and a second run is inspected. IsKeptAside holds the
 * expectation that decides whether the second run should report a file or stay silent. The first
 * run has to be destroyed before the damage is done, which is why it sits in its own scope.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "tests/e2e/ProgramRun.h"

#include <cctype>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace varmo {
namespace {

using e2e::DataFolder;
using e2e::ProgramRun;

enum class DamageKind { Truncated, Garbage, Emptied, Deleted, Folder };

struct DamageCase {
    const char* file;
    // What the reader is told was put aside.
    const char* told;
    DamageKind kind;
};

std::string KindName(DamageKind kind) {
    switch (kind) {
    case DamageKind::Truncated:
        return "Truncated";
    case DamageKind::Garbage:
        return "Garbage";
    case DamageKind::Emptied:
        return "Emptied";
    case DamageKind::Deleted:
        return "Deleted";
    case DamageKind::Folder:
        return "Folder";
    }
    return "Unknown";
}

// Builds the test name suffix, where GoogleTest accepts only letters, digits and underscores:
// "settings.sqlite" with Truncated gives "settings_sqlite_Truncated".
std::string CaseName(const DamageCase& damage) {
    std::string name = damage.file;
    for (char& character : name) {
        if (!std::isalnum(static_cast<unsigned char>(character))) {
            character = '_';
        }
    }
    return name + "_" + KindName(damage.kind);
}

// GoogleTest finds this by argument-dependent lookup, so failures show the case name instead of
// raw bytes.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << CaseName(damage);
}

// Expects the file to exist: resize_file and file_size throw on a missing one.
void Damage(const std::filesystem::path& file, DamageKind kind) {
    switch (kind) {
    case DamageKind::Truncated:
        // Integer division rounds down, so a file of 4097 bytes keeps its first 2048.
        std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
        break;
    case DamageKind::Garbage:
        std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, '\x5a');
        break;
    case DamageKind::Emptied:
        std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
        break;
    case DamageKind::Deleted:
        std::filesystem::remove(file);
        break;
    case DamageKind::Folder:
        // The name has to be free first, since a directory cannot be created over a regular file.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        break;
    }
}

// Whether a store of that file cannot be read after the damage, and so is kept aside. An emptied SQLite
// file is an empty store, an emptied or cut log of lines is still a log, and a deleted file is simply new.
bool IsKeptAside(const DamageCase& damage) {
    const std::string file = damage.file;
    if (damage.kind == DamageKind::Deleted) {
        return false;
    }
    // Garbage counts as readable here too, so only a folder in the log's place is expected to be
    // put aside.
    if (file.ends_with(".jsonl")) {
        return damage.kind == DamageKind::Folder;
    }
    if (file.ends_with(".sqlite")) {
        return damage.kind != DamageKind::Emptied;
    }
    // What remains is credentials.json, for which even an emptied file counts as unreadable.
    return true;
}

class DamagedDataTest : public ::testing::TestWithParam<DamageCase> {};

// Any one file of the data folder damaged: the program starts, says what it kept aside, and the reader keeps
// the same account and, unless the database itself was lost, the same record.
TEST_P(DamagedDataTest, TheProgramStartsKeepsTheRestAndSaysWhatItKeptAside) {
    const DamageCase& damage = GetParam();
    DataFolder folder;
    std::string userId;
    {
        ProgramRun run(folder.Path());
        ASSERT_TRUE(run.RunUntilFirstSceneChosen());
        userId = run.Manager().GetUserMetadata().Id;
        // Seven differs from the "0" a new database starts with, so the second run shows whether
        // the record survived.
        run.Store("users/" + userId + "/data/crystal", "7");
    }
    const std::filesystem::path file = folder.Path() / damage.file;
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    Damage(file, damage.kind);

    ProgramRun run(folder.Path());
    ASSERT_TRUE(run.RunUntilFirstSceneChosen()) << "the program did not start";
    EXPECT_EQ(run.Manager().GetUserMetadata().Id, userId) << "the reader was given a new account";
    // True for every kind of damage to this file: an emptied database is not kept aside, yet its
    // record is gone and crystal reads "0".
    const bool databaseLost = std::string(damage.file) == "database.sqlite";
    std::optional<std::string> crystal;
    run.Manager().GetDatabaseEntry("crystal", crystal);
    EXPECT_EQ(crystal, databaseLost ? "0" : "7");
    if (databaseLost) {
        EXPECT_TRUE(run.log.Contains("Failed to Load Data: exist")) << "a lost record is reported";
    }

    const std::vector<std::string> kept = run.services.KeptAsideStores();
    engine::GameObject* popUp = NetworkManager::NM()->gameObject().Find("KeptAsidePopUp");
    if (!IsKeptAside(damage)) {
        EXPECT_TRUE(kept.empty());
        EXPECT_EQ(popUp, nullptr);
        return;
    }
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept.front().starts_with(std::string(damage.file) + ".damaged-")) << kept.front();
    // symlink_status looks at the entry itself without following a link, and it accepts the
    // directory left by the Folder case as well as a file.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder.Path() / kept.front())))
        << "the damaged file is kept, not deleted";
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->activeSelf());
    const engine::Text* text = popUp->Find("Panel/Text")->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find(damage.told), std::string::npos) << text->text();
    EXPECT_NE(text->text().find(".damaged-"), std::string::npos) << "the reader learns where it is";
}

// Seven files times five kinds give 35 cases. The pointers stay valid because they refer to string
// literals.
std::vector<DamageCase> AllDamages() {
    const std::vector<std::pair<const char*, const char*>> files{
        {"settings.sqlite", "settings"},          {"database.sqlite", "reading progress"},
        {"accounts.sqlite", "sign-in accounts"},  {"credentials.json", "saved sign-in"},
        {"analytics-events.jsonl", "usage log"},  {"product-analytics-events.jsonl", "usage log"},
        {"attribution-events.jsonl", "usage log"}};
    std::vector<DamageCase> cases;
    for (const auto& [file, told] : files) {
        for (const DamageKind kind : {DamageKind::Truncated, DamageKind::Garbage, DamageKind::Emptied,
                                      DamageKind::Deleted, DamageKind::Folder}) {
            cases.push_back({file, told, kind});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDataTest, ::testing::ValuesIn(AllDamages()),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             return CaseName(info.param);
                         });

// Returns the permission bits with setuid, setgid and sticky, without following a link. If lstat
// fails, the expectation fails the test and the zeroed status yields 0.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Another user of the machine reads nothing of the reader's: not the ids and e-mail in the analytics logs,
// not the cached content, whatever the umask and a data folder made readable before.
TEST(DataFolderPermissionsTest, EveryFileIsOwnerOnlyUnderUmask000InAFolderThatWas0755) {
    DataFolder folder;
    ASSERT_EQ(mkdir(folder.Path().c_str(), 0755), 0);
    // The umask belongs to the whole process, so it is restored before the first assertion that
    // could return early; started carries the result past that point.
    const mode_t previous = umask(0);
    bool started = false;
    {
        ProgramRun run(folder.Path());
        started = run.RunUntilFirstSceneChosen();
        run.app.RunFrames(30);
    }
    umask(previous);
    ASSERT_TRUE(started);
    EXPECT_EQ(ModeOf(folder.Path()), 0700u);
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        const mode_t mode = ModeOf(entry.path());
        // The mask covers group and others: 0600 leaves 0 and passes, while 0644 leaves 044 and
        // fails. Subdirectories are checked and counted too.
        EXPECT_EQ(mode & 077, 0u) << entry.path() << " is open to others: " << std::oct << mode;
        ++files;
    }
    // Keeps the loop from passing on a nearly empty folder: at least eight entries must have been
    // checked.
    EXPECT_GT(files, 7u);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "content-cache"));
}

} // namespace
} // namespace varmo
