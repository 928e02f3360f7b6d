#pragma once

#include <string>
#include <utility>

namespace varmo {

class ContentNode;

// One wording of a local push; both texts are translation keys.
struct NotificationPushText {
    NotificationPushText() = default;
    NotificationPushText(std::string title, std::string description)
        : title(std::move(title)), description(std::move(description)) {}

    std::string title;
    std::string description;
};

// JSON form: an object with "title", "description".
void ReadContent(const ContentNode& node, NotificationPushText& target);

} // namespace varmo
