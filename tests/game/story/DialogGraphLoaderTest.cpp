/*
 * Loads dialog graphs from JSON text and checks what DialogGraphLoader makes of them or how it
 * refuses them. ValidGraph is the shared sample: one test spoils a fresh copy per case and reads
 * the error message, another follows its resolved links. Two numberings run side by side: the
 * index written in the file, used by FindByIndex and in most messages, and the position in the
 * node list, used by At and by the links. The rest covers two class names with two spellings, the
 * registry of node classes and the graphs of the test content.
 */
#include "game/story/graph/DialogGraphLoader.h"

#include "game/model/ContentFormatError.h"
#include "game/story/graph/DialogNodeKind.h"
#include "platform/content/ContentCatalog.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace varmo {
namespace {

using nlohmann::json;

constexpr const char* GraphName = "Amber Gate9Rus3";

// Five nodes: a start, a line, a two-answer node (index 5), a stat check whose ports are declared in an
// order other than byte order (index 7), and a sub-chapter end that every branch reaches.
json ValidGraph() {
    // The indexes 0, 1, 5, 7 and 9 stand at positions 0 to 4, so from the third node on a mix-up
    // of the two shows. The parser keeps object members sorted by key, so the order in which ports
    // are written here is lost: dump() gives equal, less, more.
    return json::parse(R"({"formatVersion": 1, "nodes": [
        {"type": "I_AStartNode", "index": 0, "fields": {}, "ports": {"exit": [{"node": 1, "port": "entry"}]}},
        {"type": "A_DStorytellerNode", "index": 1, "fields": {"dialogLine": "Ночь была тихой."},
         "ports": {"exit": [{"node": 5, "port": "entry"}]}},
        {"type": "C_AMcAnswerNode", "index": 5, "name": "C_AskAboutKey",
         "fields": {"dialogLine": "Что делать?", "Answers": [
             {"answerOptionType": "Free", "StatId": 0, "Price": 0, "Text": "Спрятать"},
             {"answerOptionType": "Crystal", "StatId": 0, "Price": 10, "Text": "Открыть"}]},
         "ports": {"Answers 1": [{"node": 7, "port": "entry"}],
                   "Answers 0": [{"node": 7, "port": "entry"}, {"node": 9, "port": "entry"}]}},
        {"type": "D_FStatCheckNode", "index": 7, "fields": {"statId": 0, "statValue": 2},
         "ports": {"more": [{"node": 9, "port": "entry"}], "less": [{"node": 9, "port": "entry"}],
                   "equal": [{"node": 9, "port": "entry"}]}},
        {"type": "I_DEndSubChapterNode", "index": 9, "fields": {}, "ports": {}}
    ]})");
}

// The message of the ContentFormatError that loading throws, or a note that it threw none.
std::string RefusalOf(const std::string& text) {
    // Another exception type passes through and fails the test by itself. "(accepted)" matches
    // none of the expected starts, so a graph that loads against expectation fails with its case
    // named.
    try {
        DialogGraphLoader::Load(text, GraphName);
    } catch (const ContentFormatError& error) {
        return error.what();
    }
    return "(accepted)";
}

// spoil changes a fresh copy of ValidGraph in place, so cases do not affect each other and may
// address nodes by position.
struct MalformedCase {
    const char* what;
    std::function<void(json&)> spoil;
    // The start of the message: graph, node (index and class) and field or port.
    std::string where;
    // A word of the problem that the message must also carry.
    std::string problem;
};

TEST(DialogGraphLoader, RefusesMalformedGraphsNamingGraphNodeAndField) {
    // How a node is named depends on what could be read: with an unknown type the message has the
    // index but no class, and with a negative index it falls back to the position, nodes[4].
    // Indexes in the messages are those after the change, so the start node renumbered to 3 is
    // reported as node 3. A duplicate is reported at the later node, and the message points back
    // to position 2.
    const std::vector<MalformedCase> cases = {
        {"unknown type", [](json& g) { g["nodes"][1]["type"] = "A_DStoryteller"; },
         "Amber Gate9Rus3: node 1: type: ", "\"A_DStoryteller\" is not a node class"},
        {"Cyrillic ES in a class spelt without it",
         [](json& g) { g["nodes"][1]["type"] = "A_D\u0421toryteller"; },
         "Amber Gate9Rus3: node 1: type: ", "is not a node class"},
        {"duplicate index", [](json& g) { g["nodes"][3]["index"] = 5; },
         "Amber Gate9Rus3: node 5 D_FStatCheckNode: index: ", "position 2 (C_AMcAnswerNode)"},
        {"negative index", [](json& g) { g["nodes"][4]["index"] = -1; },
         "Amber Gate9Rus3: nodes[4].index: ", "0 or more"},
        {"start node not numbered 0", [](json& g) { g["nodes"][0]["index"] = 3; },
         "Amber Gate9Rus3: node 3 I_AStartNode: index: ", "index 0"},
        {"dangling connection", [](json& g) { g["nodes"][1]["ports"]["exit"][0]["node"] = 42; },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ports.exit[0].node: ", "index 42"},
        {"connection into a start node", [](json& g) { g["nodes"][1]["ports"]["exit"][0]["node"] = 0; },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ports.exit[0].node: ",
         "node 0 I_AStartNode has no input port"},
        {"connection to an output port", [](json& g) { g["nodes"][1]["ports"]["exit"][0]["port"] = "exit"; },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ports.exit[0].port: ", "\"exit\" is not an input port"},
        {"output port past the answers",
         [](json& g) { g["nodes"][2]["ports"]["Answers 2"] = g["nodes"][1]["ports"]["exit"]; },
         "Amber Gate9Rus3: node 5 C_AMcAnswerNode: ports.Answers 2: ", "Answers 0, Answers 1"},
        {"answer port with a leading zero",
         [](json& g) { g["nodes"][2]["ports"]["Answers 01"] = g["nodes"][1]["ports"]["exit"]; },
         "Amber Gate9Rus3: node 5 C_AMcAnswerNode: ports.Answers 01: ", "no output port"},
        {"input port listed as an output",
         [](json& g) { g["nodes"][1]["ports"]["entry"] = g["nodes"][1]["ports"]["exit"]; },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ports.entry: ", "no output port"},
        {"missing output port", [](json& g) { g["nodes"][3]["ports"].erase("less"); },
         "Amber Gate9Rus3: node 7 D_FStatCheckNode: ports: ", "missing output port \"less\""},
        {"port without connection", [](json& g) { g["nodes"][1]["ports"]["exit"] = json::array(); },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ports.exit: ", "no connection"},
        {"answers not a list", [](json& g) { g["nodes"][2]["fields"]["Answers"] = 2; },
         "Amber Gate9Rus3: node 5 C_AMcAnswerNode: fields.Answers: ", "expected an array"},
        {"unknown node member", [](json& g) { g["nodes"][4]["position"] = 3; },
         "Amber Gate9Rus3: node 9 I_DEndSubChapterNode: position: ", "unknown member"},
        {"empty asset name", [](json& g) { g["nodes"][4]["name"] = ""; },
         "Amber Gate9Rus3: node 9 I_DEndSubChapterNode: name: ", "non-empty"},
        {"missing fields", [](json& g) { g["nodes"][1].erase("fields"); },
         "Amber Gate9Rus3: node 1 A_DStorytellerNode: ", "missing member \"fields\""},
        {"wrong version", [](json& g) { g["formatVersion"] = 2; }, "Amber Gate9Rus3: formatVersion: ", "found 2"},
        {"missing nodes", [](json& g) { g.erase("nodes"); }, "Amber Gate9Rus3: ", "missing member \"nodes\""},
    };
    for (const MalformedCase& malformed : cases) {
        json graph = ValidGraph();
        malformed.spoil(graph);
        const std::string message = RefusalOf(graph.dump());
        // rfind with position 0 can match at the very start alone, so this checks a prefix.
        EXPECT_EQ(message.rfind(malformed.where, 0), 0u) << malformed.what << ": " << message;
        EXPECT_NE(message.find(malformed.problem), std::string::npos) << malformed.what << ": " << message;
    }
    // Broken syntax is written by hand, because a json value that was parsed and dumped is valid
    // text again.
    const std::string syntax = RefusalOf("{\"formatVersion\": 1, \"nodes\": [");
    EXPECT_EQ(syntax.rfind("Amber Gate9Rus3: not valid JSON: ", 0), 0u) << syntax;
}

TEST(DialogGraphLoader, ResolvesPortsToNodePositions) {
    const DialogGraph graph = DialogGraphLoader::Load(ValidGraph().dump(), GraphName);
    ASSERT_EQ(graph.Nodes().size(), 5u);
    EXPECT_EQ(graph.Name(), GraphName);

    const DialogGraphNode& answers = graph.At(2);
    EXPECT_EQ(answers.Type(), "C_AMcAnswerNode");
    EXPECT_EQ(answers.index, 5);
    EXPECT_EQ(answers.name, "C_AskAboutKey");
    EXPECT_EQ(answers.fields.at("Answers").at(1).at("Price"), 10);
    ASSERT_EQ(answers.outputs.size(), 2u);
    EXPECT_EQ(answers.outputs[0].name, "Answers 0");
    EXPECT_EQ(answers.outputs[1].name, "Answers 1");
    const DialogGraphPort* first = answers.FindOutput("Answers 0");
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->links.size(), 2u);
    // Links hold positions: index 7 in the file is position 3 here, and index 9 is position 4.
    EXPECT_EQ(first->links[0].node, 3u);
    EXPECT_EQ(first->links[0].port, "entry");
    EXPECT_EQ(first->links[1].node, 4u);
    EXPECT_EQ(answers.Follow("Answers 1")->node, 3u);
    EXPECT_EQ(answers.Follow("Answers 2"), nullptr);

    const DialogGraphNode& line = graph.At(1);
    // The file gives this node no name, so it gets the class name without its "Node" ending.
    EXPECT_EQ(line.name, "A_DStoryteller");
    EXPECT_EQ(line.fields.at("dialogLine"), "Ночь была тихой.");
    EXPECT_EQ(line.Follow("exit")->node, 2u);
    // Followed from its input port, a node leads back to the source: position 0, the start node. A
    // start node has no input port, hence the nullptr below.
    EXPECT_EQ(line.Follow("entry")->node, 0u);
    EXPECT_EQ(graph.At(0).Follow("entry"), nullptr);

    const DialogGraphNode& check = graph.At(3);
    std::vector<std::string> declared;
    for (const DialogGraphPort& port : check.outputs) {
        declared.push_back(port.name);
    }
    // Outputs come in the order the class declares, not in the sorted order of the parsed JSON,
    // which would be equal, less, more.
    EXPECT_EQ(declared, (std::vector<std::string>{"more", "less", "equal"}));

    // Incoming connections: by source position, then source port name in byte order, then connection order.
    auto incoming = [&](std::size_t position) {
        std::vector<std::pair<std::size_t, std::string>> sources;
        for (const DialogGraphLink& link : graph.At(position).inputs) {
            sources.emplace_back(link.node, link.port);
        }
        return sources;
    };
    using Sources = std::vector<std::pair<std::size_t, std::string>>;
    EXPECT_EQ(incoming(3), (Sources{{2, "Answers 0"}, {2, "Answers 1"}}));
    // Position 2 comes before 3, and among the three ports of position 3 byte order applies,
    // unlike in outputs. The first entry is the second link of "Answers 0", the one to index 9.
    EXPECT_EQ(incoming(4), (Sources{{2, "Answers 0"}, {3, "equal"}, {3, "less"}, {3, "more"}}));
    EXPECT_EQ(check.Follow("entry")->port, "Answers 0");

    EXPECT_EQ(graph.FindByIndex(7), 3u);
    // 2 is a position in this graph but no node's index, so the search finds nothing.
    EXPECT_EQ(graph.FindByIndex(2), std::nullopt);
    EXPECT_EQ(graph.FindFirstOfType("I_DEndSubChapterNode"), 4u);
    EXPECT_EQ(graph.FindFirstOfType("I_CStartSubChapterNode"), std::nullopt);
}

TEST(DialogGraphLoader, AcceptsBothSpellingsOfTheCyrillicEsClasses) {
    // One round uses the Latin letter C, the other the Cyrillic ES, which looks the same but is
    // another character.
    for (const std::string es : {"C", "\u0421"}) {
        // Nodes 21 and 22 get their type below, as the letter changes by round. The graph has no
        // I_AStartNode and begins at index 20, which is accepted too.
        json graph = json::parse(R"({"formatVersion": 1, "nodes": [
            {"type": "I_CStartSubChapterNode", "index": 20, "fields": {}, "ports": {"exit": [{"node": 21, "port": "entry"}]}},
            {"index": 21, "fields": {"Answers": [{"answerOptionType": 0, "StatId": 0, "Price": 0, "Text": "А"}]},
             "ports": {"Answers 0": [{"node": 22, "port": "entry"}]}},
            {"index": 22, "fields": {"Answers": [{"answerOptionType": 0, "StatId": 0, "Price": 0, "Text": "Б"}]},
             "ports": {"Answers 0": [{"node": 23, "port": "entry"}]}},
            {"type": "I_BEndNode", "index": 23, "fields": {}, "ports": {}}]})");
        graph["nodes"][1]["type"] = "C_C" + es + "ycleAnswerNode";
        graph["nodes"][2]["type"] = "C_ERising" + es + "ycleAnswerNode";
        const DialogGraph loaded = DialogGraphLoader::Load(graph.dump(), GraphName);
        // Whichever spelling the file has, Type() gives the Latin one while the default name
        // carries the Cyrillic letter, and the search by class accepts the Cyrillic one.
        EXPECT_EQ(loaded.At(1).Type(), "C_CCycleAnswerNode") << es;
        EXPECT_EQ(loaded.At(2).Type(), "C_ERisingCycleAnswerNode") << es;
        EXPECT_EQ(loaded.At(1).name, "C_\u0421ycleAnswer") << es;
        EXPECT_EQ(loaded.At(2).name, "C_ERising\u0421ycleAnswer") << es;
        EXPECT_EQ(loaded.FindFirstOfType("C_C\u0421ycleAnswerNode"), 1u) << es;
    }
}

TEST(DialogGraphLoader, RegistryHoldsEachNodeClassOnce) {
    std::set<std::string_view> names;
    for (const DialogNodeKind& kind : DialogNodeKind::All()) {
        // insert reports false for a name already in the set. Find must return the address of the
        // registry's own entry, so a copy would fail the next check.
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        EXPECT_EQ(DialogNodeKind::Find(kind.name), &kind);
    }
    // Has to change together with the registry when a node class is added or removed.
    EXPECT_EQ(names.size(), 56u);
}

TEST(DialogGraphLoader, LoadsEveryDialogBundleOfTheContent) {
    const std::filesystem::path folder = VARMO_TEST_CONTENT_DIR;
    const platform::ContentCatalog catalogue = platform::ContentCatalog::Load(folder);
    std::size_t graphs = 0;
    for (const std::string& key : catalogue.Keys()) {
        const platform::ContentEntry& entry = catalogue.Require(key);
        if (entry.type != platform::ContentType::DialogGraph) {
            continue;
        }
        platform::ContentAsset asset{key, entry.type, {}};
        for (const std::filesystem::path& file : entry.files) {
            std::ifstream stream(folder / file, std::ios::binary);
            std::ostringstream text;
            text << stream.rdbuf();
            asset.files.push_back({file, text.str()});
        }
        // Caught for each bundle, so one refused graph is reported and the others are still
        // loaded.
        try {
            const DialogGraph graph = DialogGraphLoader::Load(asset);
            EXPECT_FALSE(graph.Nodes().empty()) << key;
        } catch (const ContentFormatError& error) {
            ADD_FAILURE() << error.what();
        }
        ++graphs;
    }
    // Without this the test would pass on a content folder with no dialog graphs, as the loop
    // would check nothing.
    EXPECT_GT(graphs, 0u) << "the content has dialog graphs";
}

} // namespace
} // namespace varmo
