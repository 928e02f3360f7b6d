#include "game/story/graph/DialogGraphLoader.h"

#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"
#include "game/model/ContentNode.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <initializer_list>
#include <unordered_map>

namespace varmo {

namespace {

constexpr int FormatVersion = 1;
constexpr std::string_view InputPort = "entry";

// The nodes of one graph document, read by ContentDocument so that syntax errors name the graph too.
struct GraphNodes {
    std::vector<DialogGraphNode> nodes;
};

void ExpectOnlyMembers(const ContentNode& node, std::initializer_list<std::string_view> allowed) {
    for (const auto& [name, member] : node.Members()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            member.Fail(fmt::format("unknown member; expected only {}", fmt::join(allowed, ", ")));
        }
    }
}

std::string Joined(const std::vector<std::string>& names) {
    return names.empty() ? "none" : fmt::format("{}", fmt::join(names, ", "));
}

// The graph's node list while it is being read: every node's messages are prefixed with
// "<graph>: node <index> <class>" instead of a position, so an author can find the node in the editor.
class GraphReader {
public:
    explicit GraphReader(const ContentNode& root)
        : _graphName(root.Location()), _nodeList(root.Member("nodes")), _elements(_nodeList.Elements()) {
        _labels.reserve(_elements.size());
        _nodes.reserve(_elements.size());
    }

    std::vector<DialogGraphNode> Read() {
        for (std::size_t position = 0; position < _elements.size(); ++position) {
            ReadHeader(position);
        }
        for (std::size_t position = 0; position < _elements.size(); ++position) {
            ResolvePorts(position);
        }
        CollectInputs();
        return std::move(_nodes);
    }

private:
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
        _labels.push_back(_graphName + ": node " + std::to_string(node.index));
        node.kind = DialogNodeKind::Find(type);
        if (node.kind == nullptr) {
            Labelled(position).Member("type").Fail("\"" + type + "\" is not a node class");
        }
        _labels.back() += ' ';
        _labels.back() += node.kind->name;

        const ContentNode labelled = Labelled(position);
        ExpectOnlyMembers(labelled, {"type", "index", "name", "fields", "ports"});
        auto [previous, fresh] = _positionByIndex.emplace(node.index, position);
        if (!fresh) {
            labelled.Member("index").Fail("the index is already that of the node at position " +
                                          std::to_string(previous->second) + " (" +
                                          std::string(_nodes[previous->second].Type()) + ")");
        }
        if (node.kind->name == "I_AStartNode") {
            if (node.index != 0) {
                labelled.Member("index").Fail("the start node has the index 0");
            }
        }
        node.name = node.kind->DefaultAssetName();
        labelled.ReadOptional("name", node.name);
        if (node.name.empty()) {
            labelled.Member("name").Fail("expected a non-empty asset name");
        }
        const ContentNode fields = labelled.Member("fields");
        fields.ExpectObject();
        node.fields = fields.Value();
        labelled.Member("ports").ExpectObject();
        _nodes.push_back(std::move(node));
    }

    void ResolvePorts(std::size_t position) {
        const ContentNode labelled = Labelled(position);
        DialogGraphNode& node = _nodes[position];
        std::size_t listLength = 0;
        const ContentNode fields = labelled.Member("fields");
        if (!node.kind->listPortField.empty()) {
            if (auto list = fields.OptionalMember(node.kind->listPortField)) {
                listLength = list->Elements().size();
            }
        }
        std::vector<std::string> declared = node.kind->OutputPorts(listLength);
        std::vector<std::optional<DialogGraphPort>> resolved(declared.size());
        const ContentNode ports = labelled.Member("ports");
        for (const auto& [portName, port] : ports.Members()) {
            auto slot = std::find(declared.begin(), declared.end(), portName);
            if (slot == declared.end()) {
                port.Fail("the node has no output port of this name; its output ports: " + Joined(declared));
            }
            resolved[static_cast<std::size_t>(slot - declared.begin())] =
                ResolvePort(std::string(portName), port);
        }
        for (std::size_t slot = 0; slot < declared.size(); ++slot) {
            if (!resolved[slot]) {
                ports.Fail("missing output port \"" + declared[slot] + "\"");
            }
            node.outputs.push_back(std::move(*resolved[slot]));
        }
    }

    DialogGraphPort ResolvePort(std::string name, const ContentNode& port) const {
        DialogGraphPort resolved{std::move(name), {}};
        for (const ContentNode& connection : port.Elements()) {
            ExpectOnlyMembers(connection, {"node", "port"});
            int target = 0;
            connection.Read("node", target);
            auto found = _positionByIndex.find(target);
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

    void CollectInputs() {
        for (std::size_t source = 0; source < _nodes.size(); ++source) {
            std::vector<const DialogGraphPort*> byName;
            for (const DialogGraphPort& port : _nodes[source].outputs) {
                byName.push_back(&port);
            }
            std::sort(byName.begin(), byName.end(),
                      [](const DialogGraphPort* left, const DialogGraphPort* right) {
                          return left->name < right->name;
                      });
            for (const DialogGraphPort* port : byName) {
                for (const DialogGraphLink& link : port->links) {
                    _nodes[link.node].inputs.push_back(DialogGraphLink{source, port->name});
                }
            }
        }
    }

    std::string _graphName;
    // Kept alive because the elements refer to it for their location in messages.
    ContentNode _nodeList;
    std::vector<ContentNode> _elements;
    // Message prefixes, one per node; reserved up front because the labelled nodes refer to them.
    std::vector<std::string> _labels;
    std::vector<DialogGraphNode> _nodes;
    std::unordered_map<int, std::size_t> _positionByIndex;
};

void ReadContent(const ContentNode& root, GraphNodes& target) {
    ExpectOnlyMembers(root, {"formatVersion", "nodes"});
    int version = 0;
    root.Read("formatVersion", version);
    if (version != FormatVersion) {
        root.Member("formatVersion")
            .Fail("expected the format version " + std::to_string(FormatVersion) + ", found " +
                  std::to_string(version));
    }
    target.nodes = GraphReader(root).Read();
}

} // namespace

DialogGraph DialogGraphLoader::Load(std::string_view text, std::string_view graphName) {
    GraphNodes read = ContentDocument::Parse<GraphNodes>(text, graphName);
    return DialogGraph(std::string(graphName), std::move(read.nodes));
}

DialogGraph DialogGraphLoader::Load(const platform::ContentAsset& asset) {
    if (asset.type != platform::ContentType::DialogGraph || asset.files.size() != 1) {
        throw ContentFormatError(asset.key + ": expected a dialog bundle of one file");
    }
    return Load(asset.files.front().data, asset.key);
}

} // namespace varmo
