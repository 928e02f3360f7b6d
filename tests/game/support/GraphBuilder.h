#pragma once

#include "game/story/ChapterGraph.h"
#include "game/story/graph/DialogGraphLoader.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace varmo::test {

// Writes a dialog-graph file for a test: nodes in node order with their fields and, per output port, the
// indexes of the nodes it leads to.
class GraphBuilder {
public:
    using Ports = std::map<std::string, std::vector<int>>;

    explicit GraphBuilder(std::string name) : _name(std::move(name)) {}

    GraphBuilder& Node(const std::string& type, int index, Ports ports = {},
                       nlohmann::json fields = nlohmann::json::object()) {
        nlohmann::json portsJson = nlohmann::json::object();
        for (const auto& [port, targets] : ports) {
            nlohmann::json links = nlohmann::json::array();
            for (int target : targets) {
                links.push_back({{"node", target}, {"port", "entry"}});
            }
            portsJson[port] = links;
        }
        _nodes.push_back({{"type", type}, {"index", index}, {"fields", fields}, {"ports", portsJson}});
        return *this;
    }
    // A node whose "exit" leads to the node of index next.
    GraphBuilder& Step(const std::string& type, int index, int next,
                       nlohmann::json fields = nlohmann::json::object()) {
        return Node(type, index, {{"exit", {next}}}, std::move(fields));
    }

    // A graph of one node of the given kind, numbered node, whose i-th port leads to the safe node numbered
    // firstTarget + i; every safe node leads to the sub-chapter end numbered end.
    static GraphBuilder Branch(const std::string& name, const std::string& type, int node,
                               nlohmann::json fields, const std::vector<std::string>& ports,
                               int firstTarget = 10, int end = 99) {
        GraphBuilder graph(name);
        Ports links;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            links[ports[i]] = {firstTarget + static_cast<int>(i)};
        }
        graph.Node(type, node, links, std::move(fields));
        for (std::size_t i = 0; i < ports.size(); ++i) {
            graph.Step("H_ASafeNode", firstTarget + static_cast<int>(i), end);
        }
        graph.Node("I_DEndSubChapterNode", end);
        return graph;
    }

    // A start, then one node of the kind numbered step whose "exit" leads to a safe node numbered after, then
    // the sub-chapter end: the graph a test of one step node enters.
    static GraphBuilder OneStep(const std::string& name, const std::string& type, int step, int after,
                                nlohmann::json fields) {
        GraphBuilder graph(name);
        graph.Step("I_AStartNode", 0, step)
            .Step(type, step, after, std::move(fields))
            .Step("H_ASafeNode", after, 99);
        graph.Node("I_DEndSubChapterNode", 99);
        return graph;
    }

    std::string Json() const { return nlohmann::json{{"formatVersion", 1}, {"nodes", _nodes}}.dump(); }
    std::unique_ptr<ChapterGraph> Build() const {
        return std::make_unique<ChapterGraph>(DialogGraphLoader::Load(Json(), _name));
    }

private:
    std::string _name;
    nlohmann::json _nodes = nlohmann::json::array();
};

} // namespace varmo::test
