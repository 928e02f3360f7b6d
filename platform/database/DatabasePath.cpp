#include "platform/database/DatabasePath.h"

#include "platform/database/DatabaseException.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view forbiddenCharacters = ".#$[]/";

std::string Join(const std::vector<std::string>& segments) {
    std::string text;
    for (const auto& segment : segments) {
        if (!text.empty()) {
            text += '/';
        }
        text += segment;
    }
    return text;
}

std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('/', start);
        segments.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) {
            return segments;
        }
        start = end + 1;
    }
}

} // namespace

DatabasePath::DatabasePath(std::vector<std::string> segments)
    : _segments(std::move(segments)), _text(Join(_segments)) {}

DatabasePath DatabasePath::Parse(std::string_view text) {
    return DatabasePath().Child(text);
}

bool DatabasePath::IsValidKey(std::string_view key, std::string* reason) {
    if (key.empty()) {
        if (reason != nullptr) {
            *reason = "a key must not be empty";
        }
        return false;
    }
    const auto bad = std::find_if(key.begin(), key.end(), [](char character) {
        return forbiddenCharacters.find(character) != std::string_view::npos;
    });
    if (bad != key.end()) {
        if (reason != nullptr) {
            *reason = std::string("a key must not contain '") + *bad + "'";
        }
        return false;
    }
    return true;
}

void DatabasePath::CheckKey(std::string_view key) {
    std::string reason;
    if (!IsValidKey(key, &reason)) {
        throw DatabaseException(DatabaseError::InvalidPath,
                                "Invalid database key \"" + std::string(key) + "\": " + reason);
    }
}

DatabasePath DatabasePath::Child(std::string_view relativePath) const {
    std::vector<std::string> segments = _segments;
    for (auto& segment : Split(relativePath)) {
        std::string reason;
        if (!IsValidKey(segment, &reason)) {
            throw DatabaseException(DatabaseError::InvalidPath,
                                    "Invalid database path \"" + std::string(relativePath) + "\": " + reason);
        }
        segments.push_back(std::move(segment));
    }
    return DatabasePath(std::move(segments));
}

DatabasePath DatabasePath::Parent() const {
    if (_segments.empty()) {
        return *this;
    }
    return DatabasePath(std::vector<std::string>(_segments.begin(), _segments.end() - 1));
}

std::string_view DatabasePath::Key() const {
    if (_segments.empty()) {
        return {};
    }
    return _segments.back();
}

bool DatabasePath::IsWithin(const DatabasePath& other) const {
    return other._segments.size() <= _segments.size() &&
           std::equal(other._segments.begin(), other._segments.end(), _segments.begin());
}

} // namespace platform
