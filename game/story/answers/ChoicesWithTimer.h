#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace varmo {

class Choice;
class RoundedRect;
struct ParseEntry;

// The countdown of a timed answer, on the place the answer buttons are spawned under. The timed answer node
// spawns its buttons, then starts the countdown with a number of seconds and the position of its default
// answer: the clock shows the time left once a second and, when the time is up, the default answer is
// marked and tapped for the reader, through its own kind (a crystal answer still asks for its price).
//
// Any answer stops the countdown, and so does a tap that starts a crystal payment: the payment then decides
// the question, and the default answer can no longer be taken while the reader's crystals are on their way.
class ChoicesWithTimer : public engine::Behaviour {
public:
    struct Fields {
        // The clock's frame, whose shadow goes when the time is up, and its label.
        engine::Ref<RoundedRect> clockFrame;
        engine::Ref<engine::Text> timerText;
    };

    // The last seconds in which the end watch runs.
    static constexpr int WarningSeconds = 5;
    static constexpr double EndPollSeconds = 0.03;
    // How long the marked default answer is shown before it is tapped.
    static constexpr double PickDelaySeconds = 0.5;

    ChoicesWithTimer(engine::GameObject& owner, Fields fields);

    // Builds the clock under the canvas (hidden; the node shows it) and adds the panel to the answer place,
    // setting the references' timer. The answer place must exist.
    static ChoicesWithTimer& Create(engine::GameObject& canvas, ParseEntry& references);

    // Starts a countdown over the buttons now under the panel; a default position that is not one of them
    // starts nothing, and the clock keeps what it showed.
    void SetTimer(int seconds, int choiceId);
    // An answer was given: no more counting, no automatic answer.
    void StopTimer(const std::string& port);

    // "mm:ss" of a number of seconds; whole hours are not shown.
    static std::string ClockText(int seconds);

    void OnDestroy() override;

private:
    void StartTimer();
    void Bright();
    void ShowClock();
    bool IsOwnButton(const Choice* button) const;

    Fields _fields;
    std::vector<engine::Ref<Choice>> _choices;
    int _seconds = 0;
    int _choiceId = 0;
    bool _done = false;
    bool _stop = false;
    engine::Event<std::string>::ScopedSubscription _answered;
    engine::Event<Choice*>::ScopedSubscription _paymentStarted;
};

} // namespace varmo
