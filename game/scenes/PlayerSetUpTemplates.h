#pragma once

#include <functional>

namespace engine {
class GameObject;
} // namespace engine

namespace platform {
class ContentBundles;
}

namespace varmo {

class PlayerSetUpStart;

// Builds the "Story" scene's first set-up panel of the main character: the greeting and the name entry,
// hidden until a set-up starts. The name entry reads its banned words from the text asset BannedWordsKey;
// both ways through the panel end in openLookEditor.
class PlayerSetUpTemplates {
public:
    static constexpr const char* BannedWordsKey = "BannedWords";

    static PlayerSetUpStart& Build(engine::GameObject& parent, platform::ContentBundles* contentBundles,
                                   std::function<void()> openLookEditor);
};

} // namespace varmo
