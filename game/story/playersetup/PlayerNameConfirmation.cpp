/*
 * Takes the name the reader types for the main character, checks it and stores it in the user
 * record. OnEnable starts from the default name, NameChanged brings what is typed into _name, and
 * CheckName tests _name and shows the error. NameEntered goes on only if that check passes: it
 * writes the name, reports it and opens the look editor. LoadBannedWords fills the word list the
 * check uses; until it has finished, the check works with the words the fields already hold.
 */
#include "game/story/playersetup/PlayerNameConfirmation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backend/NetworkManager.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/story/NodeParser.h"
#include "game/ui/RoundedRect.h"
#include "platform/content/ContentAsset.h"
#include "platform/content/ContentBundles.h"
#include "platform/content/ContentHandle.h"

#include <algorithm>
#include <exception>
#include <utf8cpp/utf8.h>
#include <utility>
#include <vector>

namespace varmo {
namespace {

// An allowed character but not a blank to IsSpace, which is why NameChanged tests for it
// separately.
constexpr char32_t ZeroWidthSpace = 0x200B;
const engine::Color FrameColor(0.15f, 0.15f, 0.15f, 1.0f);
const engine::Color ErrorFrameColor(0.0f, 0.0f, 0.0f, 1.0f);

bool IsSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Punctuation and accented Latin letters are refused; the two hexadecimal ranges are the Cyrillic
// small and capital letters.
bool IsAllowed(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           (c >= 0x0430 && c <= 0x044F) || (c >= 0x0410 && c <= 0x042F) || IsSpace(c) || c == ZeroWidthSpace;
}

// Works by fixed distances: 0x20 for the Latin and main Cyrillic capitals, 0x50 for U+0400 to
// U+040F, so U+0401 becomes U+0451. U+00D7 is left out because it is the multiplication sign,
// placed among the capitals.
char32_t ToLower(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= 0x0410 && c <= 0x042F) || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return c + 0x50;
    }
    return c;
}

// The text as code points; none for text that is not valid UTF-8.
std::optional<std::u32string> CodePoints(std::string_view text) {
    // Checked first because utf8to32 throws on malformed text.
    if (!utf8::is_valid(text.begin(), text.end())) {
        return std::nullopt;
    }
    std::u32string points;
    utf8::utf8to32(text.begin(), text.end(), std::back_inserter(points));
    return points;
}

// Code points from 0x10000 up take two units, so a single emoji counts as 2 and is still below the
// minimum of 3.
std::size_t Utf16Length(const std::u32string& points) {
    std::size_t units = 0;
    for (char32_t c : points) {
        units += c >= 0x10000 ? 2 : 1;
    }
    return units;
}

// Lower case, blanks removed: the form banned words are compared in.
std::u32string Probe(const std::u32string& points) {
    std::u32string probe;
    for (char32_t c : points) {
        if (!IsSpace(c)) {
            probe.push_back(ToLower(c));
        }
    }
    return probe;
}

bool IsBanned(const std::u32string& probe, std::string_view bannedWords) {
    std::string words(bannedWords);
    // With Windows line ends a word would keep its carriage return and match nothing, since Probe
    // drops that character from the name as a blank.
    std::erase(words, '\r');
    std::size_t start = 0;
    while (start <= words.size()) {
        // The last line has no line break after it: find gives npos, min cuts that to the size,
        // and start then passes the size and ends the loop.
        const std::size_t end = std::min(words.find('\n', start), words.size());
        const std::optional<std::u32string> entry =
            CodePoints(std::string_view(words).substr(start, end - start));
        start = end + 1;
        // Empty lines have to be skipped: an empty word counts as short and would equal the empty
        // probe of a name made of blanks.
        if (!entry || entry->empty()) {
            continue;
        }
        std::u32string word;
        for (char32_t c : *entry) {
            word.push_back(ToLower(c));
        }
        // A short entry has to be the whole name, a longer one may stand anywhere in it: "ab" bans
        // "A b" but not "cabin", while "abc" bans "xAbC1".
        const bool isShort = Utf16Length(*entry) < 3;
        if (isShort ? probe == word : probe.find(word) != std::u32string::npos) {
            return true;
        }
    }
    return false;
}

// Empty text counts as blank, as all_of holds for no elements. Malformed text does not, so it
// stays the name and NameError refuses it.
bool IsBlank(std::string_view text) {
    const std::optional<std::u32string> points = CodePoints(text);
    return points && std::all_of(points->begin(), points->end(), [](char32_t c) { return IsSpace(c); });
}

} // namespace

PlayerNameConfirmation::PlayerNameConfirmation(engine::GameObject& owner, Fields fields)
    : Behaviour(owner), _fields(std::move(fields)) {}

// The book's first name macro, translated, comes before its heroName; without a current book the
// name is empty.
std::string PlayerNameConfirmation::DefaultName() {
    NetworkManager* network = NetworkManager::NM();
    const Book* book = network ? network->GetCurrentBook() : nullptr;
    if (!book || book->nameMacrosses.empty()) {
        return book ? book->heroName : std::string();
    }
    return DataConvertExtentions::TranslateMacros(book->nameMacrosses.front());
}

std::optional<std::string_view> PlayerNameConfirmation::NameError(std::string_view name,
                                                                  std::string_view defaultName,
                                                                  std::string_view bannedWords) {
    // The default passes before the other tests, so a book may have a default name that is shorter
    // than 3 units or outside the alphabet.
    if (name == defaultName) {
        return std::nullopt;
    }
    const std::optional<std::u32string> points = CodePoints(name);
    if (!points) {
        return AlphabetError;
    }
    if (Utf16Length(*points) < 3) {
        return TooShortError;
    }
    // Banned words are tested before the alphabet, so a name that fails both gets BannedWordError.
    if (IsBanned(Probe(*points), bannedWords)) {
        return BannedWordError;
    }
    if (!std::all_of(points->begin(), points->end(), IsAllowed)) {
        return AlphabetError;
    }
    return std::nullopt;
}

// key is taken by value because the error message reads it after the await, when the caller's
// string may be gone.
engine::Task<> PlayerNameConfirmation::LoadBannedWords(platform::ContentBundles& bundles, std::string key) {
    platform::ContentHandle handle = bundles.Load(key);
    try {
        auto load = handle.GetTask();
        const std::shared_ptr<const platform::ContentAsset> asset = co_await load;
        // Cleared once the asset has arrived, so a failed load keeps the words held before.
        _fields._bannedWords.clear();
        for (const platform::ContentFile& file : asset->files) {
            // The added line break keeps the last word of one file from joining the first word of
            // the next.
            _fields._bannedWords += file.data + "\n";
        }
    } catch (const std::exception& error) {
        engine::Log::Error("varmo - player name: the banned words of " + key +
                           " did not load: " + error.what());
    }
    // Reached after success and failure alike; the words have been copied out of the asset by
    // then.
    handle.Release();
}

void PlayerNameConfirmation::OnEnable() {
    // Enabling the object again must not put the default back over a name already typed.
    if (_shown) {
        return;
    }
    _shown = true;
    const std::string defaultName = DefaultName();
    if (engine::Text* label = _fields._defaultName.Get()) {
        label->SetText(defaultName);
    }
    _name = defaultName;
}

void PlayerNameConfirmation::NameChanged() {
    const std::string typed = _fields._changedName ? _fields._changedName->text() : std::string();
    const std::string defaultName = _fields._defaultName ? _fields._defaultName->text() : DefaultName();
    // Nothing but blanks, or the input's zero-width placeholder, is no name: the default stands.
    _name = typed.empty() || IsBlank(typed) || typed == "\u200B" ? defaultName : typed;
}

// Takes down what CheckName shows for a refused name; _name itself stays as it is.
void PlayerNameConfirmation::ErrorEnd() {
    if (engine::Text* error = _fields._errorText.Get()) {
        error->SetText("");
        error->gameObject().SetActive(false);
    }
    if (RoundedRect* frame = _fields._inputFieldFrame.Get()) {
        frame->SetEnableShadow(false);
        frame->SetBorderColor(FrameColor);
    }
}

bool PlayerNameConfirmation::CheckName() {
    // Read back from the label, as in NameChanged, so a name that fell back to the default
    // compares equal and passes.
    const std::string defaultName = _fields._defaultName ? _fields._defaultName->text() : DefaultName();
    const std::optional<std::string_view> error = NameError(_name, defaultName, _fields._bannedWords);
    if (!error) {
        return true;
    }
    if (engine::Text* text = _fields._errorText.Get()) {
        text->SetText(DataConvertExtentions::Translate(*error));
        text->gameObject().SetActive(true);
    }
    if (RoundedRect* frame = _fields._inputFieldFrame.Get()) {
        frame->SetEnableShadow(true);
        frame->SetBorderColor(ErrorFrameColor);
    }
    return false;
}

engine::Task<> PlayerNameConfirmation::NameEntered() {
    if (!CheckName()) {
        co_return;
    }
    if (engine::Button* next = _fields._nextButton.Get()) {
        // Switched off before the await, so a second tap on the button cannot start another write
        // while this one is pending.
        next->SetInteractable(false);
    }
    NetworkManager& network = *NetworkManager::NM();
    // A copy, because NameChanged can replace _name during the await and the event below has to
    // report the name that was sent.
    const std::string name = _name;
    auto write = network.SetDatabaseEntryAsync(network.GetBookName() + "playerName", name);
    try {
        co_await write;
    } catch (const std::exception& error) {
        // Reported by the user data service; the set-up goes on to the look editor.
        engine::Log::Error(std::string("varmo - player name: ") + error.what());
    }
    NodeParser::sceneData.ResetPlayerName();
    NetworkManager::NM()->SendAnalyticEvent(AnalyticEventType::NameChosen, {name});
    if (_fields._customization) {
        _fields._customization();
    } else {
        engine::Log::Warning("varmo - player name: the scene has no look editor to open");
    }
    gameObject().SetActive(false);
}

} // namespace varmo
