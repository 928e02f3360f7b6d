/*
 * Turns the text of one graph document into a DialogGraph, or fails with a message that names the
 * graph and, where possible, the node. Load checks the text against the limits, parses it, and
 * ReadContent checks the version before GraphReader starts. The reader works in passes over the
 * same positions: headers first, then output ports, then the incoming links derived from them, and
 * last the search for endless loops. Each pass relies on what the one before it has filled in.
 */
#include "game/story/graph/DialogGraphLoader.h"

#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/model/ContentNode.h"
#include "game/story/graph/GraphLimits.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <initializer_list>
#include <unordered_map>

namespace varmo {

namespace {

constexpr int FormatVersion = 1;
constexpr std::string_view InputPort = "entry";
constexpr std::string_view AnswersField = "Answers";

// The nodes of one graph document, read by ContentDocument so that syntax errors name the graph too.
struct GraphNodes {
    std::vector<DialogGraphNode> nodes;
};

std::string Joined(const std::vector<std::string>& names) {
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

// The graph's node list while it is being read: every node's messages are prefixed with
// "<graph>: node <index> <class>" instead of a position, so an author can find the node in the editor.
class GraphReader {
public:
    explicit GraphReader(const ContentNode& root)
        : _graphName(root.Location()), _nodeList(root.Member("nodes")), _elements(_nodeList.Elements()) {
        // The count is checked before memory is reserved for that many nodes.
        if (_elements.size() > GraphLimits::MaximumNodes) {
            _nodeList.Fail(std::to_string(_elements.size()) + " nodes, at most " +
                           std::to_string(GraphLimits::MaximumNodes) + " are read");
        }
        _labels.reserve(_elements.size());
        _nodes.reserve(_elements.size());
    }

    std::vector<DialogGraphNode> Read() {
        // All headers come first because a connection may name a node further down the list; its
        // index must be in _positionByIndex before ResolvePorts looks it up.
        for (std::size_t position = 0; position < _elements.size(); ++position) {
            ReadHeader(position);
        }
        for (std::size_t position = 0; position < _elements.size(); ++position) {
            ResolvePorts(position);
        }
        CollectInputs();
        RefuseInstantLoops();
        // The nodes are moved out, so a reader is good for one Read.
        return std::move(_nodes);
    }

private:
    // Gives the element's value a readable location. The label of that position must already be in
    // _labels, so ReadHeader pushes it before its first call here.
    ContentNode Labelled(std::size_t position) const {
        return ContentNode(_elements[position].Value(), _labels[position]);
    }

    void ReadHeader(std::size_t position) {
        const ContentNode& element = _elements[position];
        element.ExpectObject();
        DialogGraphNode node;
        element.Read("index", node.index);
        if (node.index < 0) {
            element.Member("index").Fail("expected an index of 0 or more");
        }
        std::string type;
        element.Read("type", type);
        // The label goes in before the class is looked up, so an unknown class is still reported
        // with the node's index. The class name is appended once it is known.
        _labels.push_back(_graphName + ": node " + std::to_string(node.index));
        node.kind = DialogNodeKind::Find(type);
        if (node.kind == nullptr) {
            Labelled(position).Member("type").Fail("\"" + type + "\" is not a node class");
        }
        _labels.back() += ' ';
        _labels.back() += node.kind->name;

        const ContentNode labelled = Labelled(position);
        labelled.ExpectOnlyMembers({"type", "index", "name", "fields", "ports"});
        // emplace leaves an existing entry alone, so on a duplicate, previous points at the first
        // node with this index, which is already in _nodes and can be named.
        auto [previous, fresh] = _positionByIndex.emplace(node.index, position);
        if (!fresh) {
            labelled.Member("index").Fail("the index is already that of the node at position " +
                                          std::to_string(previous->second) + " (" +
                                          std::string(_nodes[previous->second].Type()) + ")");
        }
        if (node.kind->name == "I_AStartNode") {
            // Since indexes are unique, this also limits a graph to one start node.
            if (node.index != 0) {
                labelled.Member("index").Fail("the start node has the index 0");
            }
        }
        // The class default goes in first and stays when the document gives no name; a name given
        // as empty text is refused below.
        node.name = node.kind->DefaultAssetName();
        labelled.ReadOptional("name", node.name);
        if (node.name.empty()) {
            labelled.Member("name").Fail("expected a non-empty asset name");
        }
        const ContentNode fields = labelled.Member("fields");
        fields.ExpectObject();
        node.fields = fields.Value();
        CheckListLength(node, fields);
        labelled.Member("ports").ExpectObject();
        // One push for each element keeps _nodes, _labels and _elements aligned, so one position
        // serves all three.
        _nodes.push_back(std::move(node));
    }

    // The list field's length decides how many ports the node has; it is bounded before any port is read.
    static void CheckListLength(const DialogGraphNode& node, const ContentNode& fields) {
        if (node.kind->listPortField.empty()) {
            return;
        }
        const std::optional<ContentNode> list = fields.OptionalMember(node.kind->listPortField);
        if (!list) {
            return;
        }
        // A value that is not an array counts as 0 here and is left to ResolvePorts, which reads
        // its elements.
        const std::size_t length = list->Value().is_array() ? list->Value().size() : 0;
        const std::size_t cap = node.kind->listPortField == AnswersField ? GraphLimits::MaximumAnswers
                                                                          : GraphLimits::MaximumPorts;
        if (length > cap) {
            list->Fail(std::to_string(length) + " elements, at most " + std::to_string(cap));
        }
    }

    void ResolvePorts(std::size_t position) {
        const ContentNode labelled = Labelled(position);
        DialogGraphNode& node = _nodes[position];
        // Stays 0 when the list field is absent, and the kind then declares its ports for an empty
        // list.
        std::size_t listLength = 0;
        const ContentNode fields = labelled.Member("fields");
        if (!node.kind->listPortField.empty()) {
            if (auto list = fields.OptionalMember(node.kind->listPortField)) {
                listLength = list->Elements().size();
            }
        }
        std::vector<std::string> declared = node.kind->OutputPorts(listLength);
        // The keys are views into the strings of declared, which must not change while this map is
        // in use.
        std::unordered_map<std::string_view, std::size_t> slotByName;
        slotByName.reserve(declared.size());
        for (std::size_t slot = 0; slot < declared.size(); ++slot) {
            slotByName.emplace(declared[slot], slot);
        }
        // Ports are collected by declared slot, not in document order: if the kind declares a, b
        // and the document lists b, a, the outputs still come out as a, b. An empty slot marks a
        // port that the document left out.
        std::vector<std::optional<DialogGraphPort>> resolved(declared.size());
        const ContentNode ports = labelled.Member("ports");
        if (ports.Value().size() > GraphLimits::MaximumPorts) {
            ports.Fail(std::to_string(ports.Value().size()) + " ports, at most " +
                       std::to_string(GraphLimits::MaximumPorts));
        }
        for (const auto& [portName, port] : ports.Members()) {
            auto slot = slotByName.find(portName);
            if (slot == slotByName.end()) {
                port.Fail("the node has no output port of this name; its output ports: " + Joined(declared));
            }
            resolved[slot->second] = ResolvePort(std::string(portName), port);
        }
        for (std::size_t slot = 0; slot < declared.size(); ++slot) {
            if (!resolved[slot]) {
                ports.Fail("missing output port \"" + declared[slot] + "\"");
            }
            node.outputs.push_back(std::move(*resolved[slot]));
        }
    }

    // Turns node indexes into positions: a connection to index 40, held by the fourth node,
    // becomes a link to position 3. At least one connection is required, so a resolved port has a
    // link to follow.
    DialogGraphPort ResolvePort(std::string name, const ContentNode& port) const {
        DialogGraphPort resolved{std::move(name), {}};
        if (port.Value().is_array() && port.Value().size() > GraphLimits::MaximumConnectionsPerPort) {
            port.Fail(std::to_string(port.Value().size()) + " connections, at most " +
                      std::to_string(GraphLimits::MaximumConnectionsPerPort));
        }
        for (const ContentNode& connection : port.Elements()) {
            connection.ExpectOnlyMembers({"node", "port"});
            int target = 0;
            connection.Read("node", target);
            auto found = _positionByIndex.find(target);
            // The code below dereferences found, which relies on Fail not returning.
            if (found == _positionByIndex.end()) {
                connection.Member("node").Fail("no node of the graph has the index " +
                                               std::to_string(target));
            }
            std::string targetPort;
            connection.Read("port", targetPort);
            if (targetPort != InputPort) {
                connection.Member("port").Fail("\"" + targetPort +
                                               "\" is not an input port; the input port is \"" +
                                               std::string(InputPort) + "\"");
            }
            if (!_nodes[found->second].kind->hasInput) {
                const DialogGraphNode& targetNode = _nodes[found->second];
                connection.Member("node").Fail("node " + std::to_string(targetNode.index) + " " +
                                               std::string(targetNode.Type()) + " has no input port");
            }
            resolved.links.push_back(DialogGraphLink{found->second, std::move(targetPort)});
        }
        if (resolved.links.empty()) {
            port.Fail("the port has no connection");
        }
        return resolved;
    }

    // Mirrors each output link as an input of its target. Inputs end up ordered by the source's
    // position, then by port name, whatever order the kind declares its ports in.
    void CollectInputs() {
        for (std::size_t source = 0; source < _nodes.size(); ++source) {
            std::vector<const DialogGraphPort*> byName;
            for (const DialogGraphPort& port : _nodes[source].outputs) {
                // Pointers are sorted instead of the ports, so outputs keeps its declared order.
                // They stay valid because the loop below appends to inputs and leaves outputs
                // alone.
                byName.push_back(&port);
            }
            std::sort(byName.begin(), byName.end(),
                      [](const DialogGraphPort* left, const DialogGraphPort* right) {
                          // Names compare as plain text, so "p10" comes before "p2".
                          return left->name < right->name;
                      });
            for (const DialogGraphPort* port : byName) {
                for (const DialogGraphLink& link : port->links) {
                    _nodes[link.node].inputs.push_back(DialogGraphLink{source, port->name});
                }
            }
        }
    }

    // A loop of nodes that all move on at once would spin for ever. Iterative depth-first search over the
    // links between such nodes, so a long chain never deepens the stack.
    void RefuseInstantLoops() const {
        // OnPath means the node is on the chain being followed now, and Done that all its links
        // were looked at without meeting a loop.
        enum class Mark { Unvisited, OnPath, Done };
        std::vector<Mark> marks(_nodes.size(), Mark::Unvisited);
        // (node, next output link to look at, flattened over its ports)
        std::vector<std::pair<std::size_t, std::size_t>> path;
        auto linkAt = [this](std::size_t node, std::size_t flat) -> const DialogGraphLink* {
            for (const DialogGraphPort& port : _nodes[node].outputs) {
                // Walks the ports as if their links formed one list: with ports of 2 and 3 links,
                // flat 3 is the second port's link 1, and flat 5 is past the end and gives null.
                if (flat < port.links.size()) {
                    return &port.links[flat];
                }
                flat -= port.links.size();
            }
            return nullptr;
        };
        for (std::size_t root = 0; root < _nodes.size(); ++root) {
            // Nodes that do not move on at once cannot be part of such a loop, and marked ones
            // were covered from an earlier root.
            if (!_nodes[root].kind->movesOnAtOnce || marks[root] != Mark::Unvisited) {
                continue;
            }
            marks[root] = Mark::OnPath;
            path.emplace_back(root, 0);
            while (!path.empty()) {
                // These are references into the top entry, so next++ is remembered for the return
                // to this node. The emplace_back at the end of the loop may invalidate them, so
                // they must not be used after it.
                auto& [node, next] = path.back();
                const DialogGraphLink* link = linkAt(node, next++);
                if (!link) {
                    marks[node] = Mark::Done;
                    path.pop_back();
                    continue;
                }
                const std::size_t target = link->node;
                // A target that does not move on at once breaks the chain, so a loop through it is
                // allowed.
                if (!_nodes[target].kind->movesOnAtOnce || marks[target] == Mark::Done) {
                    continue;
                }
                // Meeting a node of the current chain closes a loop. With A to B and B to A, A is
                // marked, then B, and B's link back to A fails here, naming A as the node and B as
                // the one it goes through. A node linked to itself is caught the same way.
                if (marks[target] == Mark::OnPath) {
                    Labelled(target).Fail(
                        "the node is on a loop of nodes that all move on at once (through node " +
                        std::to_string(_nodes[node].index) + ")");
                }
                marks[target] = Mark::OnPath;
                path.emplace_back(target, 0);
            }
        }
    }


    std::string _graphName;
    // Kept alive because the elements refer to it for their location in messages.
    ContentNode _nodeList;
    // Filled from _nodeList in the constructor, so it must stay declared below it: members are
    // initialised in declaration order.
    std::vector<ContentNode> _elements;
    // Message prefixes, one per node; reserved up front because the labelled nodes refer to them.
    std::vector<std::string> _labels;
    std::vector<DialogGraphNode> _nodes;
    std::unordered_map<int, std::size_t> _positionByIndex;
};

void ReadContent(const ContentNode& root, GraphNodes& target) {
    root.ExpectOnlyMembers({"formatVersion", "nodes"});
    int version = 0;
    root.Read("formatVersion", version);
    // Compared before the node list is opened, so a document of another version is reported as
    // such and not by an error in some node.
    if (version != FormatVersion) {
        root.Member("formatVersion")
            .Fail("expected the format version " + std::to_string(FormatVersion) + ", found " +
                  std::to_string(version));
    }
    target.nodes = GraphReader(root).Read();
}

} // namespace

DialogGraph DialogGraphLoader::Load(std::string_view text, std::string_view graphName) {
    GraphLimits::CheckText(text, graphName);
    GraphNodes read = ContentDocument::Parse<GraphNodes>(text, graphName);
    return DialogGraph(std::string(graphName), std::move(read.nodes));
}

DialogGraph DialogGraphLoader::Load(const platform::ContentAsset& asset) {
    if (asset.type != platform::ContentType::DialogGraph || asset.files.size() != 1) {
        // Requiring exactly one file also makes the front() below valid.
        throw ContentFormatError(asset.key + ": expected a dialog bundle of one file");
    }
    // The asset key becomes the graph's name and the start of its error messages.
    return Load(asset.files.front().data, asset.key);
}

} // namespace varmo
