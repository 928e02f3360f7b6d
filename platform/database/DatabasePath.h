#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A location in the realtime database's tree: a list of checked keys, the root having none.
// Every key is validated when the path is built, so a key taken from outside input can never name
// another place in the tree (no empty key, no ".", "#", "$", "[", "]", "/" or control character), and the
// limits of a hosted realtime database hold: keys of at most 768 bytes, at most 32 levels below the root.
class DatabasePath {
public:
    static constexpr std::size_t MaxDepth = 32;
    static constexpr std::size_t MaxKeyBytes = 768;

    // The root.
    DatabasePath() = default;

    // Splits "a/b/c" at "/" and checks every segment; throws DatabaseException (InvalidPath) on a bad one
    // or on a path deeper than MaxDepth.
    static DatabasePath Parse(std::string_view text);
    // Whether a single key may name a node; the reason is filled in when it may not.
    static bool IsValidKey(std::string_view key, std::string* reason = nullptr);
    // Throws DatabaseException (InvalidPath) naming the key and the reason when the key is not valid.
    static void CheckKey(std::string_view key);

    DatabasePath Child(std::string_view relativePath) const;
    // The parent of the root is the root.
    DatabasePath Parent() const;
    bool IsRoot() const { return _segments.empty(); }
    // The last segment; empty for the root.
    std::string_view Key() const;
    const std::vector<std::string>& Segments() const { return _segments; }
    // The segments joined by "/"; empty for the root.
    const std::string& Text() const { return _text; }
    // Whether this path is other or lies below it.
    bool IsWithin(const DatabasePath& other) const;

    bool operator==(const DatabasePath& other) const { return _text == other._text; }

private:
    explicit DatabasePath(std::vector<std::string> segments);

    std::vector<std::string> _segments;
    std::string _text;
};

} // namespace platform
