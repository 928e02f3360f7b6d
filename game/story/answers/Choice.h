#pragma once

#include "engine/async/Task.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "game/backend/services/MoneyChange.h"
#include "game/model/AnswerOption.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
} // namespace engine

namespace varmo {

class RoundedRect;

// One answer button of an answer choice. The answer node spawns one per answer from the scene's answer
// button template, hands it a copy of the answer with the price the reader pays now, the answer's port name
// and the node's answer id, and waits on OnAnswered. The button shows the answer text and the badge of its
// kind, dims itself while a stat or inventory condition is unmet, and on a tap either accepts the answer
// (raising OnAnswered with its port name) or refuses it. What follows an answer is the node's.
//
// Money acts once: while one button of a question is being paid, every button of that question ignores taps,
// so two taps in one frame (on one button or on two) never pay twice; a button being removed takes no tap.
class Choice : public engine::Behaviour {
public:
    // The template's parts, as an editor would set them. The icons are the stat badge's pictures for a
    // friendship and a love relation.
    struct Fields {
        engine::Ref<engine::Text> text;
        engine::Ref<RoundedRect> choiceFrame;
        engine::Ref<engine::GameObject> separator;
        engine::Ref<engine::GameObject> adPrice;
        engine::Ref<engine::GameObject> diamondPrice;
        engine::Ref<engine::GameObject> statPrice;
        engine::Ref<engine::Text> diamondPriceText;
        engine::Ref<engine::Text> statPriceText;
        engine::Ref<engine::Image> statIcon;
        engine::Ref<engine::Image> choiceImage;
        engine::Ref<engine::Button> f;
        std::shared_ptr<engine::Sprite> friendshipIcon;
        std::shared_ptr<engine::Sprite> loveIcon;
    };

    // What a tap on the button does, by the answer's kind.
    class ChoiceType {
    public:
        ChoiceType(Choice& choice, std::string portName) : portName(std::move(portName)), _choice(choice) {}
        virtual ~ChoiceType() = default;
        ChoiceType(const ChoiceType&) = delete;
        ChoiceType& operator=(const ChoiceType&) = delete;

        virtual void OnClick() = 0;

        std::string portName;

    protected:
        Choice& _choice;
    };

    // Accepts at once.
    class ChoiceFree : public ChoiceType {
    public:
        using ChoiceType::ChoiceType;
        void OnClick() override;
    };

    // Takes the cost from the reader's crystals, then accepts; with too few crystals opens the pop-up. The
    // answer's bought flag, when it has one, is written in the same change as the debit, so an answer paid
    // once is never charged again, even after a killed process; one found bought is accepted unpaid.
    class ChoiceCrystal : public ChoiceType {
    public:
        ChoiceCrystal(Choice& choice, std::string portName, int cost, int answerId,
                      engine::Ref<engine::GameObject> crystalPopUp,
                      std::optional<MoneyChange::Marker> bought);
        void OnClick() override;

    private:
        int _cost;
        int _answerId;
        engine::Ref<engine::GameObject> _crystalPopUp;
        std::optional<MoneyChange::Marker> _bought;
    };

    // Shows the ad badge and accepts at once; no ad is shown for answers.
    class ChoiceAds : public ChoiceType {
    public:
        using ChoiceType::ChoiceType;
        void OnClick() override;
    };

    // Accepts while the stat of its kind reaches the threshold; a refused tap shows nothing.
    class ChoiceStatCheck : public ChoiceType {
    public:
        ChoiceStatCheck(Choice& choice, std::string portName, int value, int statId,
                        AnswerOptionType optionType);
        void OnClick() override;

    private:
        int _value;
        int _statId;
        AnswerOptionType _optionType;
    };

    // Accepts while the reader holds at least the quantity of the item; a refused tap shows nothing.
    class ChoiceInventoryCheck : public ChoiceType {
    public:
        ChoiceInventoryCheck(Choice& choice, std::string portName, int quantity, int itemId);
        void OnClick() override;

    private:
        int _quantity;
        int _itemId;
    };

    // Raised with the button's port name each time a button accepts an answer.
    static engine::Event<std::string> OnAnswered;
    // Raised with the button when a tap starts its crystal payment, before anything is paid.
    static engine::Event<Choice*> OnPaymentStarted;

    // The height a button keeps above its text, and the corner radius it never exceeds.
    static constexpr float TextPadding = 26.0f;
    static constexpr float MaximumCornerRadius = 42.0f;
    // How long after SetData the button follows its text's height.
    static constexpr float FitSeconds = 1.0f;
    // A check answer whose condition is unmet is shown at this opacity.
    static constexpr float UnmetAlpha = 0.4f;
    // Room the text leaves on the right for a badge.
    static constexpr float BadgeInset = 86.0f;

    Choice(engine::GameObject& owner, Fields fields);
    ~Choice() override;

    // Called once by the node right after spawning the button; bought is a crystal answer's bought flag.
    void SetData(AnswerOption answerOption, std::string portName, int answerId,
                 std::optional<MoneyChange::Marker> bought = std::nullopt);
    // The badge layout and dimming of the answer's kind.
    void SetUI(const AnswerOption& answerOption);
    // The button's tap.
    void OnClick();
    // The timed answer panel's mark on its default answer: no more taps, the time-out colour.
    void SetTimerEndColor();

    // Follows the text's height during the first second after SetData.
    void Update() override;

    const std::string& PortName() const;
    // The button whose answer OnAnswered is carrying right now; null outside a raise by a button. A node uses
    // it to accept only answers offered by its own buttons.
    static Choice* Answering();
    // Whether this button's crystal payment is running.
    bool IsPaying() const;

private:
    class AnsweringScope;
    class PaymentScope;
    class BlockerScope;

    // Accepts the answer: raises OnAnswered with the port name.
    void Answer();
    bool TakesTaps() const;
    engine::Task<> PayAndAnswer(int cost, int answerId, engine::Ref<engine::GameObject> crystalPopUp,
                                std::optional<MoneyChange::Marker> bought);
    void FitToText();

    Fields _fields;
    std::unique_ptr<ChoiceType> _type;
    float _time = FitSeconds;
    bool _paying = false;

    static Choice* _answering;
};

} // namespace varmo
