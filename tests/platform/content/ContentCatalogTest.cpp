/*
 * Checks how catalogue JSON becomes keyed bundles, which texts are refused and what the
 * ContentError then says. Most cases hand a JSON string and the content folder straight to Parse,
 * and the files they list mostly do not exist, so parsing judges names and paths rather than
 * contents. The fixture puts a temporary content folder beside an outside folder, giving the path
 * and link cases a real file to aim at. Load is covered by two tests: one on a missing folder and
 * one on the folder a build macro names.
 */
#include "platform/content/ContentCatalog.h"

#include "platform/content/ContentError.h"
#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace platform {
namespace {

// Both arguments are spliced into the JSON unescaped, so neither may hold a quote or a backslash.
// The bundle's key is fixed as "Key", which the refusal test expects back from the error.
std::string OneBundle(const std::string& type, const std::string& file) {
    return R"({"bundles": {"Key": {"type": ")" + type + R"(", "files": [")" + file + R"("]}}})";
}

class ContentCatalogTest : public ::testing::Test {
protected:
    ContentCatalogTest() {
        // Creates the content folder along with books; the link test needs books to exist before
        // it can place a link there.
        std::filesystem::create_directories(content / "books");
        std::filesystem::create_directories(folder / "outside");
        std::ofstream(folder / "outside" / "secret.json") << "{}";
    }

    // Must stay above content, whose initialiser uses it: members are initialised in declaration
    // order.
    testsupport::TemporaryFolder folder;
    std::filesystem::path content = folder / "content";
};

TEST_F(ContentCatalogTest, ReadsBundlesWithNormalisedPaths) {
    ContentCatalog catalog = ContentCatalog::Parse(R"({"bundles": {
        "BookDressData0": {"type": "data", "files": ["books/./DressData0.json"]},
        "Art": {"type": "sprite", "files": ["art/a.png", "art/sub/../b.PNG"]}}})",
                                                   content);

    // Keys come back sorted, although the JSON names BookDressData0 first.
    EXPECT_EQ(catalog.Keys(), (std::vector<std::string>{"Art", "BookDressData0"}));
    ASSERT_NE(catalog.Find("Art"), nullptr);
    EXPECT_EQ(catalog.Find("Art")->type, ContentType::Sprite);
    // A ".." is accepted while the path stays inside: "art/sub/../b.PNG" becomes "art/b.PNG". The
    // extension is matched without regard to case, but its spelling is kept.
    EXPECT_EQ(catalog.Find("Art")->files, (std::vector<std::filesystem::path>{"art/a.png", "art/b.PNG"}));
    EXPECT_EQ(catalog.Require("BookDressData0").files[0], "books/DressData0.json");
    // Keys are case-sensitive. Find answers an unknown key with null, where Require throws.
    EXPECT_EQ(catalog.Find("art"), nullptr);
    EXPECT_THROW(catalog.Require("Missing"), ContentError);
}

TEST_F(ContentCatalogTest, PathLeavingTheContentFolderIsRefused) {
    // The second path steps from books to content, then to the folder above, and so names the
    // existing secret.json. "." and "books/" name a folder instead of a file.
    for (const char* file : {"../outside/secret.json", "books/../../outside/secret.json",
                             "/etc/hostname.json", "", ".", "books/"}) {
        try {
            ContentCatalog::Parse(OneBundle("data", file), content);
            ADD_FAILURE() << "accepted " << file;
        } catch (const ContentError& error) {
            EXPECT_EQ(error.Key(), "Key");
            // The message must quote the path as the catalogue spells it, not its normalised form.
            EXPECT_NE(std::string(error.what()).find("\"" + std::string(file) + "\""), std::string::npos)
                << error.what();
        }
    }
}

TEST_F(ContentCatalogTest, SymbolicLinkLeadingOutOfTheFolderIsRefused) {
    // The path below stays inside content as text; only resolving the link shows that it ends in
    // outside.
    std::filesystem::create_directory_symlink(folder / "outside", content / "books" / "linked");

    EXPECT_THROW(ContentCatalog::Parse(OneBundle("data", "books/linked/secret.json"), content), ContentError);
}

TEST_F(ContentCatalogTest, MalformedCatalogueIsRefusedWithItsReason) {
    struct Case {
        std::string json;
        // A part of the message, not all of it, so wording around it may change.
        std::string reason;
    };
    for (const Case& expected : {
             Case{"not json", "not valid JSON"},
             Case{R"({"bundle": {}})", "no \"bundles\""},
             Case{R"({"bundles": []})", "no \"bundles\""},
             Case{R"({"bundles": {"": {"type": "data", "files": ["a.json"]}}})", "empty key"},
             Case{R"({"bundles": {"Key": {"files": ["a.json"]}}})", "has no type"},
             Case{R"({"bundles": {"Key": {"type": "video", "files": ["a.json"]}}})",
                  "unknown type \"video\""},
             Case{R"({"bundles": {"Key": {"type": "data", "files": []}}})", "lists no files"},
             Case{R"({"bundles": {"Key": {"type": "data", "files": "a.json"}}})", "lists no files"},
             Case{R"({"bundles": {"Key": {"type": "data", "files": [3]}}})", "not a text"},
             Case{OneBundle("sprite", "a.json"), "does not fit the type \"sprite\""},
             Case{OneBundle("audio", "a.png"), "does not fit the type \"audio\""},
             Case{OneBundle("data", "a.txt"), "does not fit the type \"data\""},
             Case{OneBundle("dialog", "a.ogg"), "does not fit the type \"dialog\""},
         }) {
        try {
            ContentCatalog::Parse(expected.json, content);
            ADD_FAILURE() << "accepted " << expected.json;
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(expected.reason), std::string::npos)
                << expected.json << " -> " << error.what();
        }
    }
}

TEST_F(ContentCatalogTest, EveryTypeTakesItsFileKinds) {
    // The braces deduce pairs of const char*, which gives the list a single element type. Text and
    // audio each take two extensions.
    for (auto [type, file] :
         {std::pair{"data", "a.json"}, std::pair{"dialog", "a.json"}, std::pair{"text", "a.json"},
          std::pair{"text", "a.txt"}, std::pair{"sprite", "a.png"}, std::pair{"audio", "a.wav"},
          std::pair{"audio", "a.ogg"}}) {
        EXPECT_NO_THROW(ContentCatalog::Parse(OneBundle(type, file), content)) << type << " " << file;
    }
}

TEST_F(ContentCatalogTest, MissingCatalogueFileIsAnError) {
    EXPECT_THROW(ContentCatalog::Load(folder / "nowhere"), ContentError);
}

TEST(ShippedContentCatalogTest, TheProgramsCatalogueIsValid) {
    EXPECT_NO_THROW(ContentCatalog::Load(VARMO_TEST_CONTENT_DIR));
}

} // namespace
} // namespace platform
