/*
 * Runs the countdown of a timed answer and picks the default answer when time runs out. SetTimer
 * collects the buttons under the panel, then one coroutine counts the seconds down while a second,
 * started for the last few, polls a shared flag until the count ends and then marks and taps the
 * default. The two coroutines meet only in _done and _stop, so both flags are set before either
 * starts. An accepted answer, or a payment begun on one of the panel's own buttons, ends both.
 */
#include "game/story/answers/ChoicesWithTimer.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/story/ParseEntry.h"
#include "game/story/answers/Choice.h"
#include "game/ui/RoundedRect.h"

#include <algorithm>
#include <cstdio>

namespace varmo {
namespace {

constexpr int SecondsPerMinute = 60;
constexpr int MinutesPerHour = 60;

const engine::Color ClockColor(0.16f, 0.10f, 0.28f, 0.92f);
const engine::Color ClockShadowColor(0.85f, 0.28f, 0.74f, 0.8f);
const engine::Color ClockTextColor(1.0f, 1.0f, 1.0f, 1.0f);

} // namespace

ChoicesWithTimer::ChoicesWithTimer(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

ChoicesWithTimer& ChoicesWithTimer::Create(engine::GameObject& canvas, ParseEntry& references) {
    // Top centre, level with the crystal balance, clear of the question and the answers.
    engine::RectTransform& clockRect = engine::RectTransform::Create("Timer", canvas);
    clockRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    clockRect.SetPivot({0.5f, 1.0f});
    clockRect.SetSizeDelta({240.0f, 96.0f});
    clockRect.SetAnchoredPosition({0.0f, -144.0f});
    RoundedRect& frame = clockRect.gameObject().AddComponent<RoundedRect>();
    frame.SetColor(ClockColor);
    frame.SetEnableBorder(false);
    frame.SetEnableShadow(true);
    frame.SetShadowColor(ClockShadowColor);
    frame.SetShadowBlur(16.0f);
    frame.SetRoundedValue(48.0f);
    // Neither the frame nor the label is a raycast target, so the clock takes no taps from what
    // lies beneath it.
    frame.SetRaycastTarget(false);

    engine::RectTransform& textRect = engine::RectTransform::Create("Text", clockRect.gameObject());
    textRect.FillParent();
    engine::Text& text = textRect.gameObject().AddComponent<engine::Text>();
    text.SetFontSize(48.0f);
    text.SetFontStyle(engine::FontStyle::Bold);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetColor(ClockTextColor);
    text.SetWrapping(false);
    text.SetRaycastTarget(false);
    clockRect.gameObject().SetActive(false);
    references.timer = clockRect.gameObject();

    // The panel sits on the answer place, not on the clock, because SetTimer looks for the buttons
    // among its own children.
    return references.choicePlace->gameObject().AddComponent<ChoicesWithTimer>(
        Fields{engine::Ref<RoundedRect>(frame), engine::Ref<engine::Text>(text)});
}

// Negative input shows as 00:00, and minutes wrap at the hour: 3725 seconds are 62 minutes and 5
// seconds, shown as 02:05. The text is five characters and a terminator, which fits the buffer.
std::string ChoicesWithTimer::ClockText(int seconds) {
    const int shown = std::max(seconds, 0);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", (shown / SecondsPerMinute) % MinutesPerHour,
                  shown % SecondsPerMinute);
    return text;
}

void ChoicesWithTimer::SetTimer(int seconds, int choiceId) {
    // A countdown started again replaces the last one.
    StopAllCoroutines();
    _answered = Choice::OnAnswered.SubscribeScoped([this](const std::string& port) { StopTimer(port); });
    // OnPaymentStarted is shared by all buttons, so a payment on a button outside this panel must
    // not end the countdown.
    _paymentStarted = Choice::OnPaymentStarted.SubscribeScoped([this](Choice* button) {
        if (IsOwnButton(button)) {
            StopTimer(button->PortName());
        }
    });
    _choices.clear();
    // The default answer is a position in this list, so the buttons must already be spawned, in
    // answer order, when the countdown starts.
    for (Choice* button : gameObject().GetComponentsInChildren<Choice>()) {
        _choices.emplace_back(*button);
    }
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // one. With three buttons, 0 to 2 pass.
    if (choiceId < 0 || static_cast<std::size_t>(choiceId) >= _choices.size()) {
        engine::Log::Warning("varmo - timed answer: the default answer " + std::to_string(choiceId) +
                             " is not one of the " + std::to_string(_choices.size()) +
                             " buttons; no countdown");
        return;
    }
    // The clock of an earlier question of the chapter lost its shadow when its time ran out.
    if (RoundedRect* frame = _fields.clockFrame.Get()) {
        frame->SetEnableShadow(true);
    }
    // With zero seconds the counting loop is skipped and the default is picked almost at once.
    _seconds = std::max(seconds, 0);
    _choiceId = choiceId;
    _stop = false;
    _done = false;
    // A countdown that starts inside the last seconds is watched from its start, so it still answers.
    if (_seconds <= WarningSeconds) {
        _done = true;
        Bright();
    }
    StartTimer();
}

// Stopping the coroutines also cancels the half second between mark and tap, so the default is not
// tapped after the reader has answered.
void ChoicesWithTimer::StopTimer(const std::string& /*port*/) {
    _answered.Reset();
    _paymentStarted.Reset();
    _stop = true;
    StopAllCoroutines();
}

// The events are static and outlive the panel, while the handlers hold a pointer to it.
void ChoicesWithTimer::OnDestroy() {
    _answered.Reset();
    _paymentStarted.Reset();
}

void ChoicesWithTimer::StartTimer() {
    StartCoroutine([this]() -> engine::Task<> {
        ShowClock();
        // Each second is counted from the start, so frame boundaries never add up to a late clock.
        const double start = engine::Time::TimeSinceStart();
        int counted = 0;
        while (_seconds > 0) {
            if (_stop) {
                co_return;
            }
            ++counted;
            // The wait is what remains until the next whole second after the start: if the third
            // wait begins 2.1 seconds in, it lasts 0.9.
            co_await engine::Delay(start + counted - engine::Time::TimeSinceStart());
            --_seconds;
            ShowClock();
            // Equality starts the watch once. From 6 the first tick reaches 5 and starts it; from
            // 5 the first tick already gives 4, which is why SetTimer starts it itself.
            if (_seconds == WarningSeconds) {
                _done = true;
                Bright();
            }
        }
        // Releases the watch in Bright, which then picks the default answer.
        _done = false;
    });
}

void ChoicesWithTimer::Bright() {
    StartCoroutine([this]() -> engine::Task<> {
        while (_done) {
            if (_stop) {
                co_return;
            }
            co_await engine::Delay(EndPollSeconds);
        }
        Choice* picked = _choices[static_cast<std::size_t>(_choiceId)].Get();
        if (!picked) {
            co_return;
        }
        if (RoundedRect* frame = _fields.clockFrame.Get()) {
            frame->SetEnableShadow(false);
        }
        picked->SetTimerEndColor();
        co_await engine::Delay(PickDelaySeconds);
        // The button is looked up again because it may have been removed during the delay.
        if (Choice* stillThere = _choices[static_cast<std::size_t>(_choiceId)].Get()) {
            stillThere->OnClick();
        }
    });
}

void ChoicesWithTimer::ShowClock() {
    if (engine::Text* text = _fields.timerText.Get()) {
        text->SetText(ClockText(_seconds));
    }
}

bool ChoicesWithTimer::IsOwnButton(const Choice* button) const {
    return std::any_of(_choices.begin(), _choices.end(),
                       [button](const engine::Ref<Choice>& choice) { return choice.Get() == button; });
}

} // namespace varmo
