#pragma once

#include "engine/events/Event.h"

namespace varmo {

// The language choice of the settings screen. Its static event is raised after the stored language changed;
// translated texts and cards refresh on it.
class SetLanguage {
public:
    static engine::Event<> OnLanguageChanged;
};

} // namespace varmo
