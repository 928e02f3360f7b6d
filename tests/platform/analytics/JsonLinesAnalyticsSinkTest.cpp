/*
 * Writes analytics calls through the sink, then reads the file back as JSON, one object per line.
 * Each sink is destroyed before the reading starts, so its output is complete on disk. The lines
 * must keep the order of the calls and carry the user known at that moment.
 */
#include "platform/analytics/JsonLinesAnalyticsSink.h"

#include "support/TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

namespace platform {
namespace {

// ordered_json keeps the keys as they stand in the file, which the check of parameter order needs.
// A line that is not valid JSON makes parse throw and fails the test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream input(file);
    for (std::string line; std::getline(input, line);) {
        lines.push_back(nlohmann::ordered_json::parse(line));
    }
    return lines;
}

class JsonLinesAnalyticsSinkTest : public ::testing::Test {
protected:
    testsupport::TemporaryFolder folder;
    std::filesystem::path file = folder / std::string(JsonLinesAnalyticsSink::ProductAnalyticsFile);
};

TEST_F(JsonLinesAnalyticsSinkTest, WritesOneValidJsonLinePerCallInOrder) {
    {
        JsonLinesAnalyticsSink sink(file);
        sink.LogEvent("open", {});
        // Writes no line of its own, so four calls give three lines. It changes the user_id of the
        // lines after it, while the first one keeps null.
        sink.Identify("user-1");
        sink.LogEvent("crystal_choice", {{"book", "Amber Gate"}, {"chapter_id", "2"}, {"choice_id", "0"}});
        sink.SetUserProperty("Crystal", "15");
    }

    std::vector<nlohmann::ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "open");
    EXPECT_TRUE(lines[0]["user_id"].is_null());
    EXPECT_TRUE(lines[0]["parameters"].is_object() && lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["event"], "crystal_choice");
    EXPECT_EQ(lines[1]["user_id"], "user-1");
    std::vector<std::string> names;
    for (const auto& [name, value] : lines[1]["parameters"].items()) {
        names.push_back(name);
    }
    // The parameters appear in the order they were passed.
    EXPECT_EQ(names, (std::vector<std::string>{"book", "chapter_id", "choice_id"}));
    EXPECT_EQ(lines[1]["parameters"]["book"], "Amber Gate");
    EXPECT_EQ(lines[2]["user_property"], "Crystal");
    EXPECT_EQ(lines[2]["value"], "15");
    EXPECT_EQ(lines[2]["user_id"], "user-1");
    // UTC time with exactly three digits of milliseconds and a closing Z.
    const std::regex isoUtc(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
    for (const auto& line : lines) {
        EXPECT_TRUE(std::regex_match(line["time"].get<std::string>(), isoUtc)) << line["time"];
    }
}

TEST_F(JsonLinesAnalyticsSinkTest, TextThatNeedsEscapingStaysOnOneLine) {
    // Holds quotes, a line break, a tab, a backslash and Cyrillic letters. Written raw, the line
    // break would split the record in two and ReadLines would fail on the halves.
    const std::string awkward = "say \"hi\"\nnext line\ttab \\ Привет";
    {
        JsonLinesAnalyticsSink sink(file);
        sink.LogEvent("support", {{"message", awkward}});
        // Bytes that are not UTF-8 must not stop the program; they are replaced.
        sink.LogEvent("error", {{"errorString", std::string("bad \xff byte")}});
    }

    std::vector<nlohmann::ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["parameters"]["message"], awkward);
    EXPECT_EQ(lines[1]["event"], "error");
}

TEST_F(JsonLinesAnalyticsSinkTest, ANewSinkAppendsToTheFile) {
    // Each temporary sink is destroyed at the end of its statement, so the second opens a file
    // that already has a line and must not empty it.
    JsonLinesAnalyticsSink(file).LogEvent("first_run", {});
    JsonLinesAnalyticsSink(file).LogEvent("second_run", {});

    std::vector<nlohmann::ordered_json> lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "first_run");
    EXPECT_EQ(lines[1]["event"], "second_run");
}

TEST_F(JsonLinesAnalyticsSinkTest, UnwritableFileIsAnError) {
    // A folder stands where the file should be, so it cannot be opened for writing and the
    // constructor throws.
    std::filesystem::create_directories(folder / "taken");
    EXPECT_THROW(JsonLinesAnalyticsSink(folder / "taken"), std::runtime_error);
}

} // namespace
} // namespace platform
