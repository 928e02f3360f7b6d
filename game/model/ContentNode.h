#pragma once

#include "engine/math/Color.h"
#include "game/model/ContentFormatError.h"

#include <cstddef>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace varmo {

// One JSON value of a content file, with the way from the file's root to it. Readers of content records walk
// the document through these nodes, so that every rejection can say which file and which field was wrong.
// A node refers to its parent and to the document: it lives only while the reading call that made it runs.
class ContentNode {
public:
    // The root of a document read from the file or asset named sourceName.
    ContentNode(const nlohmann::json& value, std::string_view sourceName);

    const nlohmann::json& Value() const { return _value; }
    // "File.json: a.b[2]" for a nested node, "File.json" for the root.
    std::string Location() const;
    // Throws a ContentFormatError naming this node's location and the problem.
    [[noreturn]] void Fail(std::string_view problem) const;

    // Refuses this node unless it is a JSON object.
    void ExpectObject() const;
    // The member `name` of this object; a missing member is refused.
    ContentNode Member(std::string_view name) const;
    // The member `name` of this object, or nothing when it is absent.
    std::optional<ContentNode> OptionalMember(std::string_view name) const;
    // The elements of this array, in order; anything else is refused.
    std::vector<ContentNode> Elements() const;
    // The members of this object, in document order; anything else is refused.
    std::vector<std::pair<std::string_view, ContentNode>> Members() const;
    // Refuses this object when it has a member not named in allowed (a misspelt name would be lost).
    void ExpectOnlyMembers(std::initializer_list<std::string_view> allowed) const;

    // Reads the required member `name` into target.
    template <class T> void Read(std::string_view name, T& target) const {
        ReadContent(Member(name), target);
    }
    // Reads the member `name` into target when present; an absent member leaves target as it was.
    template <class T> void ReadOptional(std::string_view name, T& target) const {
        if (auto member = OptionalMember(name)) {
            ReadContent(*member, target);
        }
    }

private:
    ContentNode(const nlohmann::json& value, const ContentNode& parent, std::string_view memberName);
    ContentNode(const nlohmann::json& value, const ContentNode& parent, std::size_t elementIndex);
    void AppendPath(std::string& path) const;

    const nlohmann::json& _value;
    std::string_view _sourceName;
    const ContentNode* _parent = nullptr;
    std::string_view _memberName;
    std::optional<std::size_t> _elementIndex;
};

void ReadContent(const ContentNode& node, std::string& target);
// A JSON integer that fits in 32 bits; a fraction or a larger number is refused.
void ReadContent(const ContentNode& node, int& target);
void ReadContent(const ContentNode& node, float& target);
void ReadContent(const ContentNode& node, bool& target);
// A colour is an array of four channels from 0 to 1: red, green, blue, opacity.
void ReadContent(const ContentNode& node, engine::Color& target);

// Reads an object member name as a decimal 32-bit key; node is the member, for the message.
void ReadContentKey(const ContentNode& node, std::string_view name, int& key);

template <class T> void ReadContent(const ContentNode& node, std::vector<T>& target) {
    std::vector<T> values;
    for (const ContentNode& element : node.Elements()) {
        T value{};
        ReadContent(element, value);
        values.push_back(std::move(value));
    }
    target = std::move(values);
}

// A map keyed by 32-bit ints is an object whose member names are the keys in decimal.
template <class T> void ReadContent(const ContentNode& node, std::map<int, T>& target) {
    std::map<int, T> values;
    for (const auto& [name, member] : node.Members()) {
        int key = 0;
        ReadContentKey(member, name, key);
        T value{};
        ReadContent(member, value);
        if (!values.emplace(key, std::move(value)).second) {
            member.Fail("the key appears twice");
        }
    }
    target = std::move(values);
}

// An enumeration is written as the value's number or as its name.
template <class E>
requires std::is_enum_v<E>
void ReadContent(const ContentNode& node, E& target) {
    const auto& names = EnumNames(E{});
    const nlohmann::json& value = node.Value();
    if (value.is_number_integer()) {
        for (const auto& entry : names) {
            if (value == static_cast<std::underlying_type_t<E>>(entry.value)) {
                target = entry.value;
                return;
            }
        }
    } else if (value.is_string()) {
        for (const auto& entry : names) {
            if (value.template get_ref<const std::string&>() == entry.name) {
                target = entry.value;
                return;
            }
        }
    }
    std::string expected = "expected one of";
    for (const auto& entry : names) {
        expected += ' ';
        expected += entry.name;
        expected += " (" + std::to_string(static_cast<std::underlying_type_t<E>>(entry.value)) + ")";
        expected += ',';
    }
    expected.pop_back();
    node.Fail(expected);
}

} // namespace varmo
