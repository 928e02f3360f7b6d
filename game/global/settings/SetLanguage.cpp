/*
 * Defines the single event object that all users of SetLanguage share.
 */
#include "game/global/settings/SetLanguage.h"

namespace varmo {

engine::Event<> SetLanguage::OnLanguageChanged;

} // namespace varmo
