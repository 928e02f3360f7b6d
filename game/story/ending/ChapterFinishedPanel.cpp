/*
 * Fills the chapter summary when the panel is first enabled and pays the reward when it is
 * collected. Fill reads the current book and the stored values of the chapter, writes the labels,
 * starts the lamp credit and spawns the stat rows. GetReward claims the amount from RewardText and
 * passes it to CreditReward, which awaits the server's answer. A failed payment gives the claim
 * back and unlocks the button; any other outcome hides the banner and raises ChapterRewardGot.
 */
#include "game/story/ending/ChapterFinishedPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/ChapterRewardGrant.h"
#include "game/backend/NetworkManager.h"
#include "game/datasets/PlayerPrefsHandler.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/extensions/GameObjectExtensions.h"
#include "game/extensions/IntDictionary.h"
#include "game/extensions/SpawnPrefabExtensions.h"
#include "game/model/Book.h"
#include "game/shell/LayoutGroopUpdater.h"
#include "game/story/NodeParser.h"
#include "game/story/ending/RewardText.h"
#include "game/story/ending/StatChapterFinishedInfo.h"
#include "game/story/ui/BannerAdUI.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace varmo {
namespace {

constexpr std::string_view LampKey = "lamp";
constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t SecondsPerHour = 3600;

void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.Get()) {
        shown->SetText(std::move(text));
    }
}

} // namespace

engine::Event<> ChapterFinishedPanel::ChapterRewardGot;

ChapterFinishedPanel::ChapterFinishedPanel(engine::GameObject& owner, Fields fields)
    : engine::Behaviour(owner), _fields(std::move(fields)) {}

std::string ChapterFinishedPanel::PlayTimeText(float seconds) {
    // Fractions are cut off, and zero, negative or NaN seconds count as 0.
    const std::int64_t whole = seconds > 0.0f ? static_cast<std::int64_t>(seconds) : 0;
    const std::int64_t hours = whole / SecondsPerHour;
    // 3725 seconds are 62 whole minutes, 2 after the remainder, and 1 hour, giving "1 ч 2 мин"
    // before translation. Under an hour the hour part is left out, so 59 seconds read "0 мин".
    std::string text =
        std::to_string(whole / SecondsPerMinute % 60) + DataConvertExtentions::Translate(" мин");
    if (hours > 0) {
        text = std::to_string(hours) + DataConvertExtentions::Translate(" ч ") + text;
    }
    return text;
}

// A tenth of what was spent, as a whole number: 25 gives 2 and 35 gives 4, because halves go to
// the even neighbour.
std::string ChapterFinishedPanel::CashbackText(int spent) {
    // nearbyint rounds in the default mode: to nearest, halves to even.
    return std::to_string(static_cast<long long>(std::nearbyint(static_cast<float>(spent) / 10.0f)));
}

std::optional<std::string> ChapterFinishedPanel::ChapterNameText(const Book& book, int chapter) {
    for (const Season& season : book.seasons) {
        for (const Chapter& candidate : season.chapters) {
            if (candidate.chapterId == chapter) {
                // The name is translated before it is cropped, as the length limit applies to the
                // shown text; the quotes come on top of that limit.
                return "\"" +
                       DataConvertExtentions::CropString(
                           DataConvertExtentions::Translate(candidate.chapterName), ChapterNameLength) +
                       "\"";
            }
        }
    }
    return std::nullopt;
}

void ChapterFinishedPanel::OnEnable() {
    if (!_filled) {
        // Set before filling, so a later enable adds no second set of stat rows. A fill that stops
        // for want of a book is not repeated either.
        _filled = true;
        Fill();
    }
}

void ChapterFinishedPanel::Fill() {
    NetworkManager& network = *NetworkManager::NM();
    const Book* book = network.GetCurrentBook();
    if (!book) {
        engine::Log::Error("varmo - chapter end: no current book; the summary stays empty");
        return;
    }
    int chapter = 0;
    network.GetDatabaseEntry(book->name + "chapter", chapter);

    SetText(_fields.time, PlayTimeText(NodeParser::secondsInGame));
    if (std::optional<std::string> name = ChapterNameText(*book, chapter)) {
        SetText(_fields.chapterName, std::move(*name));
    } else {
        engine::Log::Error("varmo - chapter end: no season of " + book->name + " lists chapter " +
                           std::to_string(chapter));
    }
    SetText(_fields.cashBackGeted,
            CashbackText(PlayerPrefsHandler::Store().GetInt(PlayerPrefsHandler::CASHBACK_IN_GAME_INT(), 0)));
    GameObjectExtensions::SetActive(_fields.lampLine, true);
    GameObjectExtensions::SetActive(_fields.lampDivider, true);
    // Not awaited: the summary is completed without waiting for the credit, and a failure is
    // logged inside the task.
    CreditLamp();
    FillStats(*book, chapter);
    // The layout is refreshed last, once the texts, the lamp line and the stat rows have their
    // final sizes.
    if (LayoutGroopUpdater* layout = _fields.layoutGroopUpdater.Get()) {
        layout->UpdateLayoutGroup();
    }
}

engine::Task<> ChapterFinishedPanel::CreditLamp() {
    // A chapter reopened at its end shows the panel again; the lamp was given the first time.
    platform::SettingsStore& store = PlayerPrefsHandler::Store();
    const std::string creditedKey = PlayerPrefsHandler::CHAPTER_LAMP_CREDITED_INT();
    if (store.GetInt(creditedKey, 0) != 0) {
        co_return;
    }
    auto credit = NetworkManager::NM()->AddDatabaseEntryValuteAsync(std::string(LampKey), 1);
    try {
        co_await credit;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - chapter end: the lamp was not credited: ") + error.what());
        co_return;
    }
    // Marked only after the credit has succeeded, so a failed one can be tried again when a new
    // panel is filled.
    store.SetInt(creditedKey, 1);
}

void ChapterFinishedPanel::FillStats(const Book& book, int chapter) {
    engine::GameObject* parent = _fields.statsParent.Get();
    if (!parent) {
        return;
    }
    const IntDictionary changes = DataConvertExtentions::BarredStringToIntDict(
        PlayerPrefsHandler::Store().GetString(PlayerPrefsHandler::MC_STATS_IN_GAME_STR()));
    const bool anyChange = std::any_of(changes.begin(), changes.end(),
                                       [](const IntDictionary::Entry& entry) { return entry.second != 0; });
    // The whole block is hidden when the book shows no stats of the main character or when no stat
    // changed.
    if (book.bookStatsType == BookStatsTypeEnum::None || book.bookStatsType == BookStatsTypeEnum::OnlyNpc ||
        !anyChange) {
        parent->SetActive(false);
        return;
    }
    std::vector<int> values;
    NetworkManager::NM()->GetDatabaseEntry(book.name + "mcStats", values);
    engine::GameObject* lastDivider = nullptr;
    for (const auto& [statId, change] : changes) {
        // The ids come from stored text, so one outside the book's stat list is skipped before it
        // is used as an index.
        if (change == 0 || statId < 0 || static_cast<std::size_t>(statId) >= book.mcStats.size()) {
            continue;
        }
        const McStat& stat = book.mcStats[static_cast<std::size_t>(statId)];
        // A stat with chapterVisible 3 is left out in chapter 2 and listed from chapter 3 on.
        if (stat.chapterVisible > chapter) {
            continue;
        }
        // The stored list may be shorter than the book's; a stat beyond its end counts as 0.
        const int value =
            static_cast<std::size_t>(statId) < values.size() ? values[static_cast<std::size_t>(statId)] : 0;
        SpawnPrefabExtensions::SpawnUIPrefab<StatChapterFinishedInfo>(StatRowTemplate, *parent)
            .SetData(stat.visualName, std::to_string(value), change, stat.icon);
        // Each row is followed by a divider and the last one is removed after the loop: 3 rows
        // leave 2 dividers. If every change was skipped there is none to remove.
        lastDivider = &SpawnPrefabExtensions::SpawnUIPrefab(StatDividerTemplate, *parent);
    }
    // Dividers stand only between rows.
    if (lastDivider) {
        engine::GameObject::Destroy(*lastDivider);
    }
}

void ChapterFinishedPanel::GetReward() {
    RewardText* reward = _fields.reward.Get();
    if (!reward) {
        engine::Log::Error("varmo - chapter end: the panel has no reward label; nothing is credited");
        return;
    }
    // An empty claim means there is nothing to pay now, so no request is sent.
    if (const std::optional<int> crystals = reward->Claim()) {
        CreditReward(*crystals);
    }
}

engine::Task<> ChapterFinishedPanel::CreditReward(int crystals) {
    if (engine::Button* button = _fields.rewardButton.Get()) {
        // Locked before the request starts, so a second tap cannot begin another payment; only a
        // failure unlocks it.
        button->SetInteractable(false);
    }
    NetworkManager& network = *NetworkManager::NM();
    const std::string book = network.GetBookName();
    int chapter = 0;
    network.GetDatabaseEntry(book + "chapter", chapter);
    auto credit = network.ApplyMoneyChangeAsync(ChapterRewardGrant::For(book, chapter, crystals));
    MoneyOutcome outcome = MoneyOutcome::Applied;
    try {
        outcome = co_await credit;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("varmo - chapter end: the reward was not credited: ") + error.what());
        // The references are looked up again after the wait, because the objects may have been
        // destroyed in the meantime.
        if (RewardText* reward = _fields.reward.Get()) {
            reward->Release();
        }
        if (engine::Button* retry = _fields.rewardButton.Get()) {
            retry->SetInteractable(true);
        }
        co_return;
    }
    // A reward paid earlier is no failure: it is logged, and the flow goes on as after a fresh
    // payment.
    if (outcome == MoneyOutcome::AlreadyDone) {
        engine::Log::Info("varmo - chapter end: the reward of chapter " + std::to_string(chapter) + " of " +
                          book + " was paid before");
    }
    if (BannerAdUI* banner = _fields.bannerAd.Get()) {
        banner->HideBannerAd();
    }
    ChapterRewardGot.Raise();
}

} // namespace varmo
