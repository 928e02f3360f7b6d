#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace varmo {

class LayoutGroopUpdater;

// A balance label: shows one counter of the user record ("crystal", "lamp" or "freeLamp") on the text of
// its own object, capped at a limit shown with a plus sign, and follows every change of that counter.
class Statistics : public engine::Behaviour {
public:
    struct Fields {
        std::string statisticsName;
        // The largest number shown in full.
        int limit = 9999;
        engine::Ref<LayoutGroopUpdater> layoutGroopUpdater;
    };

    Statistics(engine::GameObject& owner, Fields fields);

    void Awake() override;
    void OnEnable() override;

    // Refreshes the label when the key is its own.
    void UpdateStatisticValue(const std::string& key);
    void SetClampedStatisctic(int value);

private:
    Fields _fields;
    engine::Ref<engine::Text> _text;
};

} // namespace varmo
