/*
 * Holds a database path as a list of keys together with its joined text. Parse goes through Child,
 * which splits on "/" and checks each key and the depth before it builds a new path. Paths are not
 * changed in place: Child and Parent return new ones. Failures throw DatabaseException with
 * InvalidPath, except in IsValidKey, which returns false and can give a reason.
 */
#include "platform/database/DatabasePath.h"

#include "platform/database/DatabaseException.h"

#include <algorithm>

namespace platform {

namespace {

// Includes "/", so a single key cannot be read back as two.
constexpr std::string_view forbiddenCharacters = ".#$[]/";

std::string Join(const std::vector<std::string>& segments) {
    std::string text;
    for (const auto& segment : segments) {
        // Works as a separator test because Child lets no empty key in; an empty text means the
        // first segment.
        if (!text.empty()) {
            text += '/';
        }
        text += segment;
    }
    return text;
}

bool IsControlCharacter(char character) {
    // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative and passing for
    // control characters.
    const auto code = static_cast<unsigned char>(character);
    return code < 0x20 || code == 0x7f;
}

// A hostile path or key may be huge: messages quote its start only.
std::string Quoted(std::string_view text) {
    constexpr std::size_t shown = 80;
    return "\"" + std::string(text.substr(0, shown)) + (text.size() > shown ? "...\"" : "\"");
}

} // namespace

// Join reads the member, since the parameter has been moved from; this needs _segments to be
// declared before _text.
DatabasePath::DatabasePath(std::vector<std::string> segments)
    : _segments(std::move(segments)), _text(Join(_segments)) {}

// An empty text throws, because Child sees one empty key; the root is the default-constructed
// path.
DatabasePath DatabasePath::Parse(std::string_view text) {
    return DatabasePath().Child(text);
}

// Reports the first rule broken, in the order empty, too long, bad character. reason may be null
// when only the answer matters.
bool DatabasePath::IsValidKey(std::string_view key, std::string* reason) {
    if (key.empty()) {
        if (reason != nullptr) {
            *reason = "a key must not be empty";
        }
        return false;
    }
    // The limit counts bytes, so a character that takes several in UTF-8 uses up several.
    if (key.size() > MaxKeyBytes) {
        if (reason != nullptr) {
            *reason = "a key must not be longer than " + std::to_string(MaxKeyBytes) + " bytes";
        }
        return false;
    }
    const auto bad = std::find_if(key.begin(), key.end(), [](char character) {
        return IsControlCharacter(character) || forbiddenCharacters.find(character) != std::string_view::npos;
    });
    if (bad != key.end()) {
        if (reason != nullptr) {
            *reason = IsControlCharacter(*bad) ? std::string("a key must not contain control characters")
                                               : std::string("a key must not contain '") + *bad + "'";
        }
        return false;
    }
    return true;
}

void DatabasePath::CheckKey(std::string_view key) {
    std::string reason;
    if (!IsValidKey(key, &reason)) {
        throw DatabaseException(DatabaseError::InvalidPath,
                                "Invalid database key " + Quoted(key) + ": " + reason);
    }
}

DatabasePath DatabasePath::Child(std::string_view relativePath) const {
    std::vector<std::string> segments = _segments;
    // One pass, stopping at the first bad key or at the depth limit, so a hostile path costs its length.
    std::size_t start = 0;
    while (true) {
        // Without a further slash, find gives npos and min turns it into the length. "a/bc" yields
        // "a" from 0 to 1, then "bc" from 2 to 4, where the loop returns.
        const std::size_t end = std::min(relativePath.find('/', start), relativePath.size());
        const std::string_view segment = relativePath.substr(start, end - start);
        std::string reason;
        // Tested before the key is added, so a path of exactly MaxDepth keys is still allowed.
        if (segments.size() == MaxDepth) {
            reason = "a path must not be deeper than " + std::to_string(MaxDepth) + " keys";
        }
        // Leading, doubled and trailing slashes fail here, since each leaves an empty segment:
        // "a/" gives "a" and then "".
        if (!reason.empty() || !IsValidKey(segment, &reason)) {
            throw DatabaseException(DatabaseError::InvalidPath,
                                    "Invalid database path " + Quoted(relativePath) + ": " + reason);
        }
        segments.emplace_back(segment);
        if (end == relativePath.size()) {
            return DatabasePath(std::move(segments));
        }
        start = end + 1;
    }
}

// The root is its own parent, so a walk upwards must stop at the root itself.
DatabasePath DatabasePath::Parent() const {
    if (_segments.empty()) {
        return *this;
    }
    return DatabasePath(std::vector<std::string>(_segments.begin(), _segments.end() - 1));
}

// The view points into this path's last segment and must not outlive it; the root gives an empty
// view.
std::string_view DatabasePath::Key() const {
    if (_segments.empty()) {
        return {};
    }
    return _segments.back();
}

bool DatabasePath::IsWithin(const DatabasePath& other) const {
    // The size test keeps std::equal from reading past the shorter list. Whole keys are compared,
    // so "ab/c" is not within "a"; a path is within itself, and every path is within the root.
    return other._segments.size() <= _segments.size() &&
           std::equal(other._segments.begin(), other._segments.end(), _segments.begin());
}

} // namespace platform
