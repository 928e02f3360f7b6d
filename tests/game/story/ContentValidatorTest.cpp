/*
 * Runs the content validator over folders on disk and reads its report as plain messages. The
 * shipped demo content must give an empty report, and two chapters with planted mistakes must give
 * particular ones. BrokenChapter carries the data: graphs built in memory become JSON files listed
 * in a catalog, and Validate hands that folder to the validator. The tests search for message
 * fragments, so the order of the messages does not matter.
 */
#include "game/story/ContentValidator.h"
#include "tests/game/support/GraphBuilder.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace varmo::test {
namespace {

bool AnyMessageHas(const ValidationReport& report, const std::string& fragment) {
    for (const std::string& message : report.Messages()) {
        if (message.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(ContentValidatorTest, TheDemoContentHasNoProblem) {
    const ValidationReport report = ContentValidator::ValidateFolder(VARMO_TEST_CONTENT_DIR);
    EXPECT_TRUE(report.Empty()) << Join(report.Messages());
}

// A content folder holding one chapter of two graphs written by the test.
class BrokenChapter {
public:
    BrokenChapter(const GraphBuilder& first, const GraphBuilder& second) {
        nlohmann::json bundles = nlohmann::json::object();
        int number = 0;
        for (const GraphBuilder* graph : {&first, &second}) {
            // The name is built before number++ below, so file Rus0.json belongs to bundle
            // book0Rus0 and Rus1.json to book0Rus1. Each temporary stream closes at its semicolon,
            // so the text is on disk before validation starts.
            const std::string file = "Rus" + std::to_string(number) + ".json";
            std::ofstream(folder / file) << graph->Json();
            bundles["book0Rus" + std::to_string(number++)] = {{"type", "dialog"}, {"files", {file}}};
        }
        std::ofstream(folder / "catalog.json") << nlohmann::json{{"bundles", bundles}}.dump();
    }
    ValidationReport Validate() const { return ContentValidator::ValidateFolder(folder.Path()); }

    testsupport::TemporaryFolder folder;
};

TEST(ContentValidatorTest, ReportsIndexesSharedByGraphsAndMissingSeams) {
    // Index 4 is taken in both graphs, the first closes with the chapter's end node instead of a
    // sub-chapter end, and the second has no sub-chapter start.
    const BrokenChapter chapter(GraphBuilder("book0Rus0").Step("I_AStartNode", 0, 4).Step("H_HEmptyNode", 4, 5)
                                    .Node("I_BEndNode", 5),
                                GraphBuilder("book0Rus1").Step("H_HEmptyNode", 4, 6).Node("I_BEndNode", 6));
    const ValidationReport report = chapter.Validate();

    EXPECT_TRUE(AnyMessageHas(report, "book0Rus1, node 4 (H_HEmptyNode): the index is also used in book0Rus0"));
    EXPECT_TRUE(AnyMessageHas(report, "book0Rus0: a sub-chapter with a next one needs an I_DEndSubChapterNode"));
    EXPECT_TRUE(AnyMessageHas(report, "book0Rus1: a later sub-chapter needs an I_CStartSubChapterNode"));
}

TEST(ContentValidatorTest, AGraphThatDoesNotLoadIsReportedByName) {
    // The start node at index 2 leads to 9, but the only other node has index 3. The graph that
    // fails to load then also counts as missing at the chapter's end, hence two messages.
    const BrokenChapter chapter(GraphBuilder("book0Rus0").Step("I_AStartNode", 0, 1).Node("I_DEndSubChapterNode", 1),
                                GraphBuilder("book0Rus1").Step("I_CStartSubChapterNode", 2, 9).Node("I_BEndNode", 3));
    const ValidationReport report = chapter.Validate();

    ASSERT_EQ(report.Messages().size(), 2u) << Join(report.Messages());
    EXPECT_TRUE(AnyMessageHas(report, "book0Rus1"));
    EXPECT_TRUE(AnyMessageHas(report, "the chapter's last graph needs an I_BEndNode"));
}

} // namespace
} // namespace varmo::test
