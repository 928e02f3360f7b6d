/*
 * Checks that broken chapter texts are turned down with a message that names the graph and the
 * fault. Chapter builds a small playable chapter as JSON, Spoilt damages a fresh copy of it and
 * returns the text, and Verdict runs that text through the loader and then the chapter checks,
 * giving back the first refusal as a string. The rows of hostileCases pair a text with a fragment
 * of the expected message. Two further tests cover the length limit on answer ids and the
 * undamaged chapter.
 */
#include "game/model/ContentFormatError.h"
#include "game/story/ChapterGraph.h"
#include "game/story/ContentValidator.h"
#include "game/story/graph/DialogGraphLoader.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

constexpr const char* GraphName = "Amber Gate0Rus0";

json Node(const char* type, int index, json fields, json ports) {
    return {{"type", type}, {"index", index}, {"fields", std::move(fields)}, {"ports", std::move(ports)}};
}

// The target sits in an array even when it is single, so a row can append more connections to a
// port or take the object out with [0].
json To(int node) {
    return json::array({{{"node", node}, {"port", "entry"}}});
}

json Answer(const std::string& text) {
    return {{"answerOptionType", "Free"}, {"StatId", 0}, {"Price", 0}, {"Text", text}};
}

// A playable one-graph chapter: start, a line, a question of two answers (answer id 0), the end.
json Chapter() {
    // Rows reach nodes by their place in this array, and here place and index agree: nodes[2] is
    // the question with index 2. Keep the order when changing the chapter.
    return {
        {"formatVersion", 1},
        {"nodes",
         {Node("I_AStartNode", 0, json::object(), {{"exit", To(1)}}),
          Node("A_DStorytellerNode", 1, {{"dialogLine", "Тихо."}}, {{"exit", To(2)}}),
          Node("C_AMcAnswerNode", 2,
               {{"dialogLine", "Куда?"}, {"answerId", 0}, {"Answers", {Answer("Налево"), Answer("Направо")}}},
               {{"Answers 0", To(3)}, {"Answers 1", To(3)}}),
          Node("I_BEndNode", 3, json::object(), json::object())}}};
}

// What the chapter loader makes of the text: the first refusal of the graph loader, the node classes or the
// chapter checks, or "(accepted)".
std::string Verdict(const std::string& text) {
    // Loading throws, while validation collects messages in a report; both end as one string, so a
    // row need not know which step refuses it. An exception of another type leaves this function
    // and fails the test.
    try {
        std::vector<std::unique_ptr<ChapterGraph>> graphs;
        graphs.push_back(std::make_unique<ChapterGraph>(DialogGraphLoader::Load(text, GraphName)));
        ValidationReport report;
        ContentValidator::ValidateChapter(graphs, report);
        return report.Empty() ? "(accepted)" : report.Messages().front();
    } catch (const ContentFormatError& error) {
        return error.what();
    }
}

// The damage is done on parsed JSON, so the result is still well-formed text. Rows that need raw
// text, such as the deep nesting, build their string themselves.
std::string Spoilt(const std::function<void(json&)>& spoil) {
    json chapter = Chapter();
    spoil(chapter);
    return chapter.dump();
}

// The text is a function, so the large inputs are built inside the running test and not while the
// table is initialised. The name becomes part of the test name, so it must be unique and hold only
// letters, digits or underscores.
struct HostileCase {
    const char* name;
    std::function<std::string()> text;
    // A fragment the message carries.
    std::string message;
};

// GoogleTest finds this overload by its name and prints the row's name in place of the raw bytes
// of the struct.
void PrintTo(const HostileCase& row, std::ostream* out) {
    *out << row.name;
}

class HostileGraph : public ::testing::TestWithParam<HostileCase> {};

// Every row is refused quickly (each is linear work for the loader) with a message that says what is wrong
// and where; none crashes, hangs or is accepted.
TEST_P(HostileGraph, IsRefusedWithAClearMessage) {
    const std::string verdict = Verdict(GetParam().text());
    EXPECT_NE(verdict.find(GetParam().message), std::string::npos) << verdict;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the graph's name.
    EXPECT_EQ(verdict.rfind(GraphName, 0), 0u) << verdict;
}

const HostileCase hostileCases[] = {
    {"DeepNesting",
     [] {
         // The brackets balance, so the text is valid JSON and only its depth, 100000 against 32,
         // is at fault.
         const std::string deep = std::string(100000, '[') + std::string(100000, ']');
         return std::string(
                    R"({"formatVersion": 1, "nodes": [{"type": "H_ASafeNode", "index": 1, "fields": {"x": )") +
                deep + R"(}, "ports": {}}]})";
     },
     "nest deeper than 32"},
    {"HugeFile", [] { return Chapter().dump() + std::string(5 * 1024 * 1024, ' '); }, "bytes, at most"},
    {"HugeString",
     [] { return Spoilt([](json& c) { c["nodes"][1]["fields"]["dialogLine"] = std::string(200000, 'a'); }); },
     "is longer than"},
    {"TooManyNodes",
     [] {
         return Spoilt([](json& c) {
             // Indices 10 to 20019 give 20010 new nodes, 20014 with the chapter's four. Starting
             // at 10 avoids a clash with the existing indices.
             for (int index = 10; index < 20020; ++index) {
                 c["nodes"].push_back(Node("H_HEmptyNode", index, json::object(), {{"exit", To(3)}}));
             }
         });
     },
     "nodes, at most 20000"},
    {"ThirtyTwoAnswers",
     [] {
         return Spoilt([](json& c) {
             // Thirty answers join the first two, making 32, one past the limit. Each gets its own
             // port, so the count stays the only fault.
             for (int answer = 2; answer < 32; ++answer) {
                 c["nodes"][2]["fields"]["Answers"].push_back(Answer("Ещё"));
                 c["nodes"][2]["ports"]["Answers " + std::to_string(answer)] = To(3);
             }
         });
     },
     "Answers: 32 elements, at most 31"},
    {"TwoThousandAnswersBeforeAnyPort",
     [] {
         return Spoilt([](json& c) {
             // The ports still cover answers 0 and 1 only, so 1998 answers have none; the count
             // must nevertheless be the first thing reported.
             c["nodes"][2]["fields"]["Answers"] = json::array();
             for (int answer = 0; answer < 2000; ++answer) {
                 c["nodes"][2]["fields"]["Answers"].push_back(Answer(""));
             }
         });
     },
     "2000 elements, at most 31"},
    {"TooManyConnections",
     [] {
         return Spoilt([](json& c) {
             // The port already holds one connection, so it ends with 101.
             for (int copy = 0; copy < 100; ++copy) {
                 c["nodes"][1]["ports"]["exit"].push_back(To(2)[0]);
             }
         });
     },
     "connections, at most 64"},
    {"LoopOfNodesThatMoveOnAtOnce",
     [] {
         return Spoilt([](json& c) {
             // The line now leads into 5, which leads to 6 and back to 5, with no node in the
             // circle that waits for the reader.
             c["nodes"][1]["ports"]["exit"] = To(5);
             c["nodes"].push_back(Node("H_ASafeNode", 5, json::object(), {{"exit", To(6)}}));
             c["nodes"].push_back(Node("H_HEmptyNode", 6, json::object(), {{"exit", To(5)}}));
         });
     },
     "loop of nodes that all move on at once"},
    {"SelfLoopOfASafeNode",
     [] {
         return Spoilt([](json& c) {
             c["nodes"][1]["ports"]["exit"] = To(5);
             c["nodes"].push_back(Node("H_ASafeNode", 5, json::object(), {{"exit", To(5)}}));
         });
     },
     "node 5 H_ASafeNode"},
    {"WrongTypeOfIndex", [] { return Spoilt([](json& c) { c["nodes"][1]["index"] = "one"; }); }, "index"},
    {"WrongTypeOfField", [] { return Spoilt([](json& c) { c["nodes"][2]["fields"]["answerId"] = "zero"; }); },
     "answerId"},
    {"MisspeltField",
     [] {
         return Spoilt([](json& c) {
             c["nodes"][1]["fields"].erase("dialogLine");
             c["nodes"][1]["fields"]["dialogLin"] = "Тихо.";
         });
     },
     "\"dialogLin\" is not a field of this node"},
    {"MisspeltAnswerMember",
     [] {
         return Spoilt([](json& c) {
             // A reference is needed here, since a copy would leave the chapter unchanged.
             json& answer = c["nodes"][2]["fields"]["Answers"][1];
             answer.erase("Price");
             answer["Prise"] = 10;
         });
     },
     "unknown member"},
    {"DuplicateAnswerIds",
     [] {
         return Spoilt([](json& c) {
             // The copy keeps answer id 0 but takes the free index 4, and answer 0 leads to it, so
             // both questions lie on one path and only the answer id is repeated.
             json second = c["nodes"][2];
             second["index"] = 4;
             c["nodes"][2]["ports"]["Answers 0"] = To(4);
             c["nodes"].push_back(second);
         });
     },
     "the answer id 0 is also that of"},
};

INSTANTIATE_TEST_SUITE_P(Rows, HostileGraph, ::testing::ValuesIn(hostileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An answer id past the chapter's bought-answer list would never keep its flags: the answer is paid again on
// every visit.
TEST(HostileGraph, AnAnswerIdBeyondTheBooksListIsReported) {
    json chapter = Chapter();
    chapter["nodes"][2]["fields"]["answerId"] = 10;
    std::vector<std::unique_ptr<ChapterGraph>> graphs;
    graphs.push_back(std::make_unique<ChapterGraph>(DialogGraphLoader::Load(chapter.dump(), GraphName)));
    ValidationReport report;
    // The last argument is the length of the list: with 10 the valid ids are 0 to 9, so id 10 is
    // the first one refused. With 11, below, it is the last one accepted.
    ContentValidator::ValidateChapter(graphs, report, 10);
    ASSERT_EQ(report.Messages().size(), 1u);
    EXPECT_NE(report.Messages().front().find("the answer id 10 lies beyond the chapter's 10"),
              std::string::npos);
    ValidationReport within;
    ContentValidator::ValidateChapter(graphs, within, 11);
    EXPECT_TRUE(within.Empty());
}

// Guards the rows above: if the plain chapter were refused, a spoilt copy could fail for a reason
// other than its damage.
TEST(HostileGraph, TheWellFormedChapterIsAccepted) {
    EXPECT_EQ(Verdict(Chapter().dump()), "(accepted)");
}

} // namespace
} // namespace varmo
