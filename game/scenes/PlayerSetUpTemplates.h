#pragma once

namespace engine {
class GameObject;
} // namespace engine

namespace platform {
class ContentBundles;
}

namespace varmo {

class PlayerSetUpStart;

// Builds the "Story" scene's first set-up panel of the main character: the greeting and the name entry,
// hidden until a set-up starts. The name entry reads its banned words from the text asset BannedWordsKey.
class PlayerSetUpTemplates {
public:
    static constexpr const char* BannedWordsKey = "BannedWords";

    static PlayerSetUpStart& Build(engine::GameObject& parent, platform::ContentBundles* contentBundles);
};

} // namespace varmo
