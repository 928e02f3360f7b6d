/*
 * Translates between content types and their catalogue names by searching one small table in both
 * directions.
 */
#include "platform/content/ContentType.h"

#include <array>
#include <utility>

namespace platform {

namespace {
// A new ContentType needs a row here and a larger array size; without one its name cannot be
// parsed.
constexpr std::array<std::pair<ContentType, std::string_view>, 5> names{{
    {ContentType::DataSet, "data"},
    {ContentType::Text, "text"},
    {ContentType::Sprite, "sprite"},
    {ContentType::Audio, "audio"},
    {ContentType::DialogGraph, "dialog"},
}};
} // namespace

std::string_view ContentTypeName(ContentType type) {
    for (const auto& [candidate, name] : names) {
        if (candidate == type) {
            return name;
        }
    }
    // Reached only for a value that has no row.
    return "data";
}

// The match is exact and case-sensitive: "Data" gives nullopt, which ParseEntry reports as an
// unknown type.
std::optional<ContentType> ContentTypeFromName(std::string_view name) {
    for (const auto& [type, candidate] : names) {
        if (candidate == name) {
            return type;
        }
    }
    return std::nullopt;
}

} // namespace platform
