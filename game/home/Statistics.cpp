/*
 * Keeps a label in step with one counter of the user record. Awake finds the text and subscribes
 * to counter changes, and OnEnable reads the counter again so the label is fresh whenever it
 * appears. Both roads go through UpdateStatisticValue, which filters by key, reads the value and
 * hands it on to be capped.
 */
#include "game/home/Statistics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/backend/services/DbService.h"
#include "game/shell/LayoutGroopUpdater.h"

#include <exception>

namespace varmo {

Statistics::Statistics(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

void Statistics::Awake() {
    _text = gameObject().GetComponent<engine::Text>();
    DbService::OnValuteChanged.Subscribe(*this,
                                         [this](const std::string& key) { UpdateStatisticValue(key); });
}

void Statistics::OnEnable() {
    UpdateStatisticValue(_fields.statisticsName);
}

void Statistics::UpdateStatisticValue(const std::string& key) {
    NetworkManager* network = NetworkManager::NM();
    // Changes of other counters arrive here too. The event carries only a key, so the value itself
    // is read from the back end below.
    if (key != _fields.statisticsName || !network) {
        return;
    }
    // When the read throws, the label keeps its previous text and the error does not reach whoever
    // raised the change.
    try {
        int value = 0;
        network->GetDatabaseEntry(_fields.statisticsName, value);
        SetClampedStatisctic(value);
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - the balance of " + _fields.statisticsName +
                           " is unreadable: " + error.what());
    }
}

void Statistics::SetClampedStatisctic(int value) {
    engine::Text* text = _text.Get();
    if (!text) {
        engine::Log::Warning("varmo - the balance label " + gameObject().name() + " has no text to show");
        return;
    }
    // With a limit of 9999, the value 9999 is shown in full and 10000 becomes "9999+".
    text->SetText(value > _fields.limit ? std::to_string(_fields.limit) + "+" : std::to_string(value));
    if (LayoutGroopUpdater* updater = _fields.layoutGroopUpdater.Get()) {
        updater->UpdateLayoutGroup();
    }
}

} // namespace varmo
