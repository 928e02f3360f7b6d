/*
 * Runs one answer button from receiving its answer to reporting that it was chosen. SetData
 * dresses the button and creates the ChoiceType object that decides what a tap does, so it has to
 * run before the first tap counts. OnClick drops taps while the button is going away or a payment
 * runs among its siblings, then delegates to that object. Free and ad answers go straight to
 * Answer, checks compare the reader's value first, and crystal answers go through the coroutine
 * PayAndAnswer. Answer broadcasts the port name through a static event shared by all buttons, with
 * a static pointer naming the sender meanwhile.
 */
#include "game/story/answers/Choice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/RichTextParser.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/story/NodeParser.h"
#include "game/story/nodes/BaseNode.h"
#include "game/ui/RoundedRect.h"

#include <exception>
#include <string_view>
#include <vector>

namespace varmo {
namespace {

constexpr std::string_view CrystalKey = "crystal";
const engine::Color TimerEndColor(0.84f, 0.27f, 0.73f, 1.0f);

// The user-record list of a check kind: its per-book suffix.
std::string_view CheckListSuffix(AnswerOptionType type) {
    switch (type) {
    case AnswerOptionType::McStatCheck:
        return "mcStats";
    case AnswerOptionType::NpcStatCheck:
        return "npcStats";
    case AnswerOptionType::CnpcStatCheck:
        return "cnpcStats";
    // Stands for InventoryCheck. No other kind gets here: SetUI asks IsCheck first, and the check
    // answers pass only their own kinds.
    default:
        return "inventory";
    }
}

// Tells the kinds that compare a stored value with a threshold from those that cost nothing,
// crystals or an ad.
bool IsCheck(AnswerOptionType type) {
    return type == AnswerOptionType::McStatCheck || type == AnswerOptionType::NpcStatCheck ||
           type == AnswerOptionType::CnpcStatCheck || type == AnswerOptionType::InventoryCheck;
}

// The reader's value at a position of a check list, read now. A position the list does not reach is a stat
// never changed or an item never held: 0, and logged, since content named it.
int CheckValue(AnswerOptionType type, int position) {
    NetworkManager* network = NetworkManager::NM();
    if (!network) {
        engine::Log::Error("varmo - answer check: the back end has not started");
        return 0;
    }
    // Book name and suffix are joined without a separator: a book named "nova" would keep its
    // main-character stats under "novamcStats".
    const std::string key = network->GetBookName() + std::string(CheckListSuffix(type));
    std::vector<int> values;
    network->GetDatabaseEntry(key, values);
    // With three values, positions 0 to 2 are read and position 3 counts as 0. Such a check fails
    // for a threshold of 1 or more but still passes for a threshold of 0.
    if (position < 0 || static_cast<std::size_t>(position) >= values.size()) {
        engine::Log::Error("varmo - answer check: " + key + " has no element " + std::to_string(position) +
                           " (length " + std::to_string(values.size()) + "); counted as 0");
        return 0;
    }
    return values[static_cast<std::size_t>(position)];
}

// The pointer leads into the caller's list, so it is valid only while that list stays unchanged.
// Null means the position is out of range; the badge then goes without an icon.
template <class T> const T* EntryAt(const std::vector<T>& list, int position, std::string_view what) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size()) {
        engine::Log::Error("varmo - answer badge: no " + std::string(what) + " " + std::to_string(position) +
                           " (" + std::to_string(list.size()) + " known)");
        return nullptr;
    }
    return &list[static_cast<std::size_t>(position)];
}

} // namespace

engine::Event<std::string> Choice::OnAnswered;
engine::Event<Choice*> Choice::OnPaymentStarted;
// Null except while OnAnswered is being raised.
Choice* Choice::_answering = nullptr;

// Names the button while OnAnswered carries its answer; nests.
class Choice::AnsweringScope {
public:
    // If a handler of button A's answer makes button B answer, B's scope remembers A and puts it
    // back at its end; A's scope then restores null. The destructor also does this when a handler
    // throws.
    explicit AnsweringScope(Choice& choice) : _previous(std::exchange(_answering, &choice)) {}
    ~AnsweringScope() { _answering = _previous; }
    AnsweringScope(const AnsweringScope&) = delete;
    AnsweringScope& operator=(const AnsweringScope&) = delete;

private:
    Choice* _previous;
};

// Marks the button as paying for as long as the payment's frame lives. The mark is the button's own, so a
// button (or scene) that goes away mid-payment leaves no mark behind.
class Choice::PaymentScope {
public:
    explicit PaymentScope(Choice& choice) : _choice(choice) { choice._paying = true; }
    ~PaymentScope() {
        if (Choice* choice = _choice.Get()) {
            choice->_paying = false;
        }
    }
    PaymentScope(const PaymentScope&) = delete;
    PaymentScope& operator=(const PaymentScope&) = delete;

private:
    engine::Ref<Choice> _choice;
};

// The input blocker: on while the payment runs, off again however it ends.
class Choice::BlockerScope {
public:
    explicit BlockerScope(engine::Ref<engine::GameObject> blocker) : _blocker(std::move(blocker)) {
        GameObjectExtensions::SetActive(_blocker, true);
    }
    ~BlockerScope() { GameObjectExtensions::SetActive(_blocker, false); }
    BlockerScope(const BlockerScope&) = delete;
    BlockerScope& operator=(const BlockerScope&) = delete;

private:
    engine::Ref<engine::GameObject> _blocker;
};

Choice::Choice(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

Choice::~Choice() = default;

// Expects a freshly built button: SetUI turns parts on for the answer's kind but does not undo the
// look of an earlier answer. The marker matters only to crystal answers; the other kinds ignore
// it.
void Choice::SetData(AnswerOption answerOption, std::string portName, int answerId,
                     std::optional<MoneyChange::Marker> bought) {
    SetUI(answerOption);
    if (engine::Text* label = _fields.text.Get()) {
        // Translation comes first so that the hero name macros are replaced in the text that is
        // actually shown, not in the text it was looked up from.
        label->SetText(
            BaseNode::ReplaceHeroNameMacros(DataConvertExtentions::TranslateNodeText(answerOption.Text, -1)));
    }
    // Restarts the period in which Update fits the button to its new text.
    _time = 0.0f;
    switch (answerOption.answerOptionType) {
    case AnswerOptionType::Free:
        _type = std::make_unique<ChoiceFree>(*this, std::move(portName));
        break;
    case AnswerOptionType::Crystal:
        // Price means something different per kind: crystals to pay here, the lowest sufficient
        // stat for the stat checks and the quantity needed for an inventory check.
        _type = std::make_unique<ChoiceCrystal>(*this, std::move(portName), answerOption.Price, answerId,
                                                NodeParser::sceneData.crystalPopUp, std::move(bought));
        break;
    case AnswerOptionType::Ads:
        _type = std::make_unique<ChoiceAds>(*this, std::move(portName));
        break;
    case AnswerOptionType::McStatCheck:
    case AnswerOptionType::NpcStatCheck:
    case AnswerOptionType::CnpcStatCheck:
        _type = std::make_unique<ChoiceStatCheck>(*this, std::move(portName), answerOption.Price,
                                                  answerOption.StatId, answerOption.answerOptionType);
        break;
    case AnswerOptionType::InventoryCheck:
        _type = std::make_unique<ChoiceInventoryCheck>(*this, std::move(portName), answerOption.Price,
                                                       answerOption.StatId);
        break;
    }
}

void Choice::SetUI(const AnswerOption& answerOption) {
    const AnswerOptionType type = answerOption.answerOptionType;
    // A free answer keeps the look it was built with: text across the full width, no separator and
    // no badge.
    if (type == AnswerOptionType::Free) {
        return;
    }
    if (engine::Text* label = _fields.text.Get()) {
        engine::RectTransform& rect = label->rectTransform();
        // Only the right edge moves, to make room for the badge strip. The top offset is kept
        // because the fitted height counts on that padding.
        rect.SetOffsetMax({-BadgeInset, rect.offsetMax().y});
    }
    GameObjectExtensions::SetActive(_fields.separator, true);
    const bool crystal = type == AnswerOptionType::Crystal;
    const bool ads = type == AnswerOptionType::Ads;
    const bool stat = type == AnswerOptionType::McStatCheck || type == AnswerOptionType::NpcStatCheck ||
                      type == AnswerOptionType::CnpcStatCheck;
    GameObjectExtensions::SetActive(_fields.diamondPrice, crystal);
    GameObjectExtensions::SetActive(_fields.adPrice, ads);
    GameObjectExtensions::SetActive(_fields.statPrice, stat);
    if (crystal) {
        if (engine::Text* price = _fields.diamondPriceText.Get()) {
            price->SetText(std::to_string(answerOption.Price));
        }
    }
    if (stat) {
        if (engine::Text* threshold = _fields.statPriceText.Get()) {
            threshold->SetText(std::to_string(answerOption.Price));
        }
        // Stays empty when there is no current book or the answer names an unknown stat or
        // character. The image then gets no sprite, and the threshold is still shown.
        std::shared_ptr<engine::Sprite> icon;
        if (type == AnswerOptionType::McStatCheck) {
            NetworkManager* network = NetworkManager::NM();
            const Book* book = network ? network->GetCurrentBook() : nullptr;
            if (book) {
                if (const McStat* mcStat =
                        EntryAt(book->mcStats, answerOption.StatId, "main-character stat")) {
                    icon = NodeParser::FindSprite(mcStat->icon);
                }
            }
        } else {
            // StatId is a position in one of two character lists, and the kind of check decides
            // which; the same number can mean different characters.
            const std::vector<NpcEntry>& npcs = type == AnswerOptionType::NpcStatCheck
                                                    ? NodeParser::content.npcData
                                                    : NodeParser::content.npcCustomizedData;
            if (const NpcEntry* npc = EntryAt(npcs, answerOption.StatId, "character")) {
                // Any stat type other than Friend gets the love icon.
                icon =
                    npc->npcStat.statType == NpcStatType::Friend ? _fields.friendshipIcon : _fields.loveIcon;
            }
        }
        if (engine::Image* image = _fields.statIcon.Get()) {
            image->SetSprite(std::move(icon));
        }
    }
    float alpha = 1.0f;
    // IsCheck comes first so that crystal and ad answers do not look for a stat that is not
    // theirs. A value equal to the threshold is enough: with a threshold of 5, a value of 4 dims
    // the answer and 5 does not. Dimming is only the look; the tap makes its own check.
    if (IsCheck(type) && CheckValue(type, answerOption.StatId) < answerOption.Price) {
        alpha = UnmetAlpha;
    }
    const engine::Color tint(1.0f, 1.0f, 1.0f, alpha);
    if (engine::Text* label = _fields.text.Get()) {
        label->SetColor(tint);
    }
    if (engine::Text* threshold = _fields.statPriceText.Get()) {
        threshold->SetColor(tint);
    }
    if (engine::Image* image = _fields.statIcon.Get()) {
        image->SetColor(tint);
    }
}

void Choice::OnClick() {
    if (!_type) {
        engine::Log::Error("varmo - an answer button was tapped before it was given its answer");
        return;
    }
    // Covers the time between a tap that starts a payment or removes the question and the moment
    // the buttons are gone.
    if (!TakesTaps()) {
        return;
    }
    _type->OnClick();
}

// Stops further taps and repaints the frame. A payment already under way is not cancelled by this.
void Choice::SetTimerEndColor() {
    if (engine::Button* button = _fields.f.Get()) {
        button->SetInteractable(false);
    }
    if (engine::Image* image = _fields.choiceImage.Get()) {
        image->SetColor(TimerEndColor);
    }
}

void Choice::Update() {
    // Fitting repeats each frame for a while instead of running once, so a text width that the
    // layout settles a little later is still taken into account. After that the height stays put,
    // and text changed other than through SetData would not resize the button.
    if (_time >= FitSeconds) {
        return;
    }
    _time += static_cast<float>(engine::Time::DeltaTime());
    FitToText();
}

void Choice::FitToText() {
    engine::Text* label = _fields.text.Get();
    if (!label) {
        return;
    }
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    const float oldHeight = rect.Size().y;
    const float height = label->PreferredHeight() + TextPadding;
    // The rectangle is touched only when the height really changes, so a settled button causes no
    // further resizing.
    if (height != oldHeight) {
        rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
        const engine::Vector2 position = rect.anchoredPosition();
        // Moves the button down by what it gained: growing from 100 to 140 lowers it by 40, and
        // shrinking raises it in the same way.
        rect.SetAnchoredPosition({position.x, position.y - (height - oldHeight)});
    }
    if (RoundedRect* frame = _fields.choiceFrame.Get()) {
        // The radius is at most half the height. A button 100 high gets 50, fully round ends, as
        // long as the maximum is at least 50; taller buttons stop at the maximum.
        frame->SetRoundedValue(height < 2.0f * MaximumCornerRadius ? height / 2.0f : MaximumCornerRadius);
    }
}

// The reference leads into the current ChoiceType and ends with it, so a caller that outlasts the
// button or another SetData needs a copy. Before SetData it is a shared empty string.
const std::string& Choice::PortName() const {
    static const std::string none;
    return _type ? _type->portName : none;
}

Choice* Choice::Answering() {
    return _answering;
}

bool Choice::IsPaying() const {
    return _paying;
}

bool Choice::TakesTaps() const {
    // A button or object marked for destruction can still exist for the moment, so its taps are
    // refused here.
    if (IsPendingDestroy() || gameObject().IsPendingDestroy()) {
        return false;
    }
    // One payment at a time among the buttons of one question.
    const engine::GameObject* place = gameObject().Parent();
    // Without a parent there are no siblings to ask, so only the button's own payment counts.
    if (!place) {
        return !_paying;
    }
    // The loop meets this button too, so its own payment blocks a second tap just as a sibling's
    // does. Children without a Choice are passed over.
    for (int child = 0; child < place->ChildCount(); ++child) {
        const Choice* sibling = place->Child(child).GetComponent<Choice>();
        if (sibling && sibling->_paying) {
            return false;
        }
    }
    return true;
}

void Choice::Answer() {
    // Copied because a handler may remove this button, and its port name with it, while the event
    // is still being delivered.
    const std::string port = PortName();
    AnsweringScope answering(*this);
    OnAnswered.Raise(port);
}

engine::Task<> Choice::PayAndAnswer(int cost, int answerId, engine::Ref<engine::GameObject> crystalPopUp,
                                    std::optional<MoneyChange::Marker> bought) {
    // Both scopes are locals of the coroutine, so a normal end, an early co_return and the
    // destruction of a suspended frame all clear the mark and lift the blocker.
    const PaymentScope payment(*this);
    const BlockerScope blocker(NodeParser::sceneData.loadingTransparent);
    NetworkManager* network = NetworkManager::NM();
    if (!network) {
        engine::Log::Error("varmo - crystal answer: the back end has not started");
        co_return;
    }
    // Read before the wait, so the event sent at the end names the book in which the payment
    // started.
    const std::string book = network->GetBookName();
    MoneyChange price;
    // Spending is a negative change: a cost of 30 becomes -30 crystals.
    price.amounts.emplace(std::string(CrystalKey), -cost);
    price.marker = std::move(bought);
    // The starting value does not reach the switch: the awaited result replaces it, or the catch
    // below leaves the coroutine.
    MoneyOutcome outcome = MoneyOutcome::Refused;
    try {
        auto spend = network->SpendAsync(std::move(price));
        outcome = co_await spend;
    } catch (const std::exception& error) {
        // Neither paid nor refused: nothing was taken, so the reader may simply tap again.
        engine::Log::Error("varmo - crystal answer " + PortName() + " for " + std::to_string(cost) +
                           " crystals could not be paid: " + error.what());
        co_return;
    }
    switch (outcome) {
    case MoneyOutcome::Applied:
        // Only a payment that really took crystals counts towards cashback. It is recorded before
        // Answer, whose handlers may move the story on.
        PlayerPrefsHandler::AddToPrefs(PlayerPrefsHandler::CASHBACK_IN_GAME_INT(), cost);
        Answer();
        break;
    case MoneyOutcome::AlreadyDone:
        // Bought before (on another device, or by a run that ended before the answer was taken).
        Answer();
        break;
    case MoneyOutcome::Refused:
        // No answer is raised, so the question stays open and the reader can choose again.
        GameObjectExtensions::SetActive(crystalPopUp, true);
        break;
    }
    // From here on the code works with locals and the network manager only, since a handler of
    // OnAnswered may have removed the button.
    std::optional<std::string> chapter;
    network->GetDatabaseEntry(book + "chapter", chapter);
    // Sent for all three outcomes. For a price of 30, Applied and Refused report 30, while
    // AlreadyDone reports 0 because nothing was taken this time.
    network->SendAnalyticEvent(AnalyticEventType::CrystalChoice,
                               {book, chapter.value_or(std::string()), std::to_string(answerId),
                                std::to_string(outcome == MoneyOutcome::AlreadyDone ? 0 : cost)});
}

void Choice::ChoiceFree::OnClick() {
    _choice.Answer();
}

Choice::ChoiceCrystal::ChoiceCrystal(Choice& choice, std::string portName, int cost, int answerId,
                                     engine::Ref<engine::GameObject> crystalPopUp,
                                     std::optional<MoneyChange::Marker> bought)
    : ChoiceType(choice, std::move(portName)), _cost(cost), _answerId(answerId),
      _crystalPopUp(std::move(crystalPopUp)), _bought(std::move(bought)) {
    if (_cost < 0) {
        // Subtracting a negative price would pay the reader.
        engine::Log::Error("varmo - crystal answer " + this->portName + " has the price " +
                           std::to_string(_cost) + "; it is offered for 0");
        _cost = 0;
    }
}

void Choice::ChoiceCrystal::OnClick() {
    // Raised before PayAndAnswer sets its mark, so IsPaying is still false for this button while
    // the handlers run.
    OnPaymentStarted.Raise(&_choice);
    // Owned by the button: a button removed mid-payment is not resumed, and the payment's scopes still end.
    _choice.PayAndAnswer(_cost, _answerId, _crystalPopUp, _bought);
}

void Choice::ChoiceAds::OnClick() {
    _choice.Answer();
}

Choice::ChoiceStatCheck::ChoiceStatCheck(Choice& choice, std::string portName, int value, int statId,
                                         AnswerOptionType optionType)
    : ChoiceType(choice, std::move(portName)), _value(value), _statId(statId), _optionType(optionType) {}

void Choice::ChoiceStatCheck::OnClick() {
    // Reads the value again at the tap instead of relying on the dimming, which shows the state
    // when the button was dressed. A value of 3 passes a threshold of 3; with 2 the tap does
    // nothing.
    if (CheckValue(_optionType, _statId) < _value) {
        return;
    }
    _choice.Answer();
}

Choice::ChoiceInventoryCheck::ChoiceInventoryCheck(Choice& choice, std::string portName, int quantity,
                                                   int itemId)
    : ChoiceType(choice, std::move(portName)), _quantity(quantity), _itemId(itemId) {}

void Choice::ChoiceInventoryCheck::OnClick() {
    // Holding exactly the needed quantity is enough. The items are only counted here; nothing is
    // taken from the inventory.
    if (CheckValue(AnswerOptionType::InventoryCheck, _itemId) < _quantity) {
        return;
    }
    _choice.Answer();
}

} // namespace varmo
