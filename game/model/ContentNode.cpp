/*
 * Walks a parsed JSON document and turns its values into typed fields, throwing ContentFormatError
 * at the first mismatch. Each lookup yields a child node that points back to its parent, and the
 * path text is built only when Location is called. Records use Read or ReadOptional, which fetch a
 * member and pass it to the ReadContent overload for its type; lists and maps go through Elements
 * and Members. Nodes hold references, so the document, the source name and the parent nodes must
 * outlive them.
 */
#include "game/model/ContentNode.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <limits>

namespace varmo {

namespace {

std::string_view KindOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string:
        return "a text";
    case nlohmann::json::value_t::boolean:
        return "a boolean";
    // Signed, unsigned and floating values share this answer.
    default:
        return "a number";
    }
}

} // namespace

ContentNode::ContentNode(const nlohmann::json& value, std::string_view sourceName)
    : _value(value), _sourceName(sourceName) {}

// The parent is kept by address, so a child must not outlive or be used after the node it came
// from.
ContentNode::ContentNode(const nlohmann::json& value, const ContentNode& parent, std::string_view memberName)
    : _value(value), _sourceName(parent._sourceName), _parent(&parent), _memberName(memberName) {}

ContentNode::ContentNode(const nlohmann::json& value, const ContentNode& parent, std::size_t elementIndex)
    : _value(value), _sourceName(parent._sourceName), _parent(&parent), _elementIndex(elementIndex) {}

std::string ContentNode::Location() const {
    std::string path;
    AppendPath(path);
    std::string location(_sourceName);
    if (!path.empty()) {
        location += ": ";
        location += path;
    }
    return location;
}

void ContentNode::AppendPath(std::string& path) const {
    if (_parent == nullptr) {
        return;
    }
    // Ancestors write first, so the path reads from the root down: member seasons, element 0,
    // member chapters gives seasons[0].chapters. The root itself adds nothing.
    _parent->AppendPath(path);
    // The optional is tested, not the number in it, so element 0 still prints as [0].
    if (_elementIndex) {
        path += '[';
        path += std::to_string(*_elementIndex);
        path += ']';
        return;
    }
    if (!path.empty()) {
        path += '.';
    }
    path += _memberName;
}

void ContentNode::Fail(std::string_view problem) const {
    throw ContentFormatError(Location() + ": " + std::string(problem));
}

void ContentNode::ExpectObject() const {
    if (!_value.is_object()) {
        Fail("expected an object, found " + std::string(KindOf(_value)));
    }
}

ContentNode ContentNode::Member(std::string_view name) const {
    std::optional<ContentNode> member = OptionalMember(name);
    if (!member) {
        Fail("missing member \"" + std::string(name) + "\"");
    }
    return *member;
}

std::optional<ContentNode> ContentNode::OptionalMember(std::string_view name) const {
    ExpectObject();
    // A member that is present with the value null counts as found, so ReadOptional passes it to
    // the reader, and a text or integer target then refuses it.
    auto found = _value.find(name);
    if (found == _value.end()) {
        return std::nullopt;
    }
    return ContentNode(*found, *this, name);
}

std::vector<ContentNode> ContentNode::Elements() const {
    if (!_value.is_array()) {
        Fail("expected an array, found " + std::string(KindOf(_value)));
    }
    std::vector<ContentNode> elements;
    elements.reserve(_value.size());
    for (std::size_t index = 0; index < _value.size(); ++index) {
        elements.push_back(ContentNode(_value[index], *this, index));
    }
    return elements;
}

std::vector<std::pair<std::string_view, ContentNode>> ContentNode::Members() const {
    ExpectObject();
    std::vector<std::pair<std::string_view, ContentNode>> members;
    for (auto member = _value.begin(); member != _value.end(); ++member) {
        // The view points at the key stored in the document, so it stays valid after the loop.
        std::string_view name = member.key();
        members.emplace_back(name, ContentNode(member.value(), *this, name));
    }
    return members;
}

void ReadContent(const ContentNode& node, std::string& target) {
    if (!node.Value().is_string()) {
        node.Fail("expected a text, found " + std::string(KindOf(node.Value())));
    }
    target = node.Value().get<std::string>();
}

void ReadContent(const ContentNode& node, int& target) {
    const nlohmann::json& value = node.Value();
    // Unsigned is tested first because is_number_integer is true for it as well:
    // 18446744073709551615 read as signed would become -1 and pass the range test. A value such as
    // 5.0 is stored as floating and matches neither branch.
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            target = static_cast<int>(number);
            return;
        }
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            target = static_cast<int>(number);
            return;
        }
    }
    node.Fail("expected a 32-bit integer, found " +
              (value.is_number() ? value.dump() : std::string(KindOf(value))));
}

void ReadContent(const ContentNode& node, float& target) {
    if (!node.Value().is_number()) {
        node.Fail("expected a number, found " + std::string(KindOf(node.Value())));
    }
    target = node.Value().get<float>();
}

void ReadContent(const ContentNode& node, bool& target) {
    if (!node.Value().is_boolean()) {
        node.Fail("expected true or false, found " + std::string(KindOf(node.Value())));
    }
    target = node.Value().get<bool>();
}

void ReadContent(const ContentNode& node, engine::Color& target) {
    std::vector<ContentNode> channels = node.Elements();
    if (channels.size() != 4) {
        node.Fail("expected four channels (red, green, blue, opacity), found " +
                  std::to_string(channels.size()));
    }
    // Position decides the channel: [1, 0.5, 0, 1] gives r 1, g 0.5, b 0 and a 1.
    std::array<float*, 4> targets{&target.r, &target.g, &target.b, &target.a};
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        ReadContent(channels[channel], *targets[channel]);
        // The range is checked after the write, so on failure this channel and those before it
        // have already changed in target.
        if (*targets[channel] < 0.0f || *targets[channel] > 1.0f) {
            channels[channel].Fail("expected a channel value from 0 to 1");
        }
    }
}

void ReadContentKey(const ContentNode& node, std::string_view name, int& key) {
    const char* end = name.data() + name.size();
    auto [stop, error] = std::from_chars(name.data(), end, key);
    // Parsing stops at the first character that is not part of the number, so comparing stop with
    // end refuses "12a". Leading zeros are accepted: "7" and "07" both give 7, which is why the
    // map reader checks for a repeated key.
    if (name.empty() || error != std::errc() || stop != end) {
        node.Fail("the member name is not a 32-bit decimal integer");
    }
}

// Checks names only: an allowed member that is absent passes here and is left for Read to refuse.
// The failure is raised on the unknown member, so the reported path ends with its name.
void ContentNode::ExpectOnlyMembers(std::initializer_list<std::string_view> allowed) const {
    for (const auto& [name, member] : Members()) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            member.Fail(fmt::format("unknown member; expected only {}", fmt::join(allowed, ", ")));
        }
    }
}


} // namespace varmo
