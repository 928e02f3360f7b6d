#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

namespace varmo {

class ContentImage;

// One main-character stat with its icon and the reader's value of it in the current book. Used on the book
// page, where it is renewable (made afresh each time the page opens and removed when it closes), and by
// the chapter's stat screen, which keeps its cards.
class StatCard : public engine::Behaviour {
public:
    struct Fields {
        engine::Ref<engine::Text> statValue;
        engine::Ref<ContentImage> statIcon;
        engine::Ref<engine::RectTransform> groopUpdater;
    };

    StatCard(engine::GameObject& owner, Fields fields);

    // Shows the current book's "mcStats" element at the stat id (0 when the list has none there) and the
    // icon (a sprite key).
    void SetData(int statId, std::string icon, bool renewable);
    // The shown value as a number; 0 when it is not one.
    int GetStatValue() const;

    void OnDisable() override;

private:
    Fields _fields;
    bool _isRenewable = false;
};

} // namespace varmo
