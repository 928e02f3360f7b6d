/*
 * Builds the table of node classes once and answers the questions a graph asks of it: which class
 * a "type" text means, how that class spells its name, what an unnamed node is called and which
 * output ports a node has. Table names are Latin throughout, and a flag marks those whose real
 * spelling has a Cyrillic letter. Find folds a text to Latin before comparing, while ClassName
 * goes the other way and DefaultAssetName builds on its result. The small builder functions exist
 * only to make the table readable.
 */
#include "game/story/graph/DialogNodeKind.h"

namespace varmo {

namespace {

// U+0421 CYRILLIC CAPITAL LETTER ES in UTF-8, which two class names carry in place of a Latin C.
constexpr std::string_view CyrillicEs = "\xD0\xA1";
// The place in a flagged class's Latin name where ClassName puts the Cyrillic letter.
constexpr std::string_view LatinCycle = "Cycle";
// The escape ends after A1 because "y" is no hex digit; a letter from a to f there would be read
// as part of it.
constexpr std::string_view CyrillicCycle = "\xD0\xA1ycle";

// A class whose output ports are all static.
DialogNodeKind Ports(std::string_view name, std::vector<std::string_view> outputs) {
    // Values go by position, so this and ListPorts depend on the field order of DialogNodeKind;
    // movesOnAtOnce is left to its default, false.
    return DialogNodeKind{name, std::move(outputs), "", true, false, ""};
}

// A class with one output port per element of its list field, then the static ones.
DialogNodeKind ListPorts(std::string_view name, std::string_view listField,
                         std::vector<std::string_view> outputs) {
    // The static ports given here come after the list ports in OutputPorts.
    return DialogNodeKind{name, std::move(outputs), listField, true, false, ""};
}

// Like the other modifiers below, takes a kind by value and returns the changed copy, so calls can
// be nested around Ports or ListPorts.
DialogNodeKind WithoutInput(DialogNodeKind kind) {
    kind.hasInput = false;
    return kind;
}

DialogNodeKind SpeltWithCyrillicEs(DialogNodeKind kind) {
    kind.cyrillicSpelling = true;
    return kind;
}

// The cycle node's editor gives new nodes a name without the class's second "C".
DialogNodeKind WithAssetName(DialogNodeKind kind, std::string_view assetName) {
    kind.assetName = assetName;
    return kind;
}

DialogNodeKind MovingOnAtOnce(DialogNodeKind kind) {
    kind.movesOnAtOnce = true;
    return kind;
}

// Each name must be in Latin letters, since Find compares against it after folding. The entries
// hold string views, so names and ports have to be literals or other text that outlives the table.
std::vector<DialogNodeKind> MakeKinds() {
    return {
        // Speech
        Ports("A_AMcDialogNode", {"exit"}),
        Ports("A_CMcMindNode", {"exit"}),
        Ports("A_BNpcDialogNode", {"exit"}),
        Ports("A_ECnpcDialogNode", {"exit"}),
        Ports("A_DStorytellerNode", {"exit"}),
        Ports("A_FCharacterNoWordsNode", {"exit"}),
        Ports("A_GTextOnBGNode", {"exit"}),
        Ports("H_ETipsNode", {"exit"}),
        // Stage, effects, sound and advertisement
        Ports("B_ABackgroundChangeNode", {"exit"}),
        Ports("B_BBackgroundMoveNode", {"exit"}),
        Ports("B_CBackgroundShowNode", {"exit"}),
        Ports("B_DArtShowNode", {"exit"}),
        Ports("B_ESetEffectBackgroundNode", {"exit"}),
        Ports("E_AEffectBackgroundNode", {"exit"}),
        Ports("E_BBlurBackgroundNode", {"exit"}),
        Ports("E_CVisualEffectNode", {"exit"}),
        Ports("E_DReactionNPCNode", {"exit"}),
        Ports("E_EAdvertisementNode", {"exit"}),
        Ports("F_APlaySoundEffectNode", {"exit"}),
        Ports("F_BPlaySoundBackNode", {"exit"}),
        Ports("F_CPlaySoundMelodyNode", {"exit"}),
        // Answers
        ListPorts("C_AMcAnswerNode", "Answers", {}),
        ListPorts("C_BMcAnswerTimerNode", "Answers", {}),
        WithAssetName(SpeltWithCyrillicEs(ListPorts("C_CCycleAnswerNode", "Answers", {})),
                      "C_\u0421ycleAnswer"),
        ListPorts("C_DAllReadAnswerNode", "Answers", {"defaultExit"}),
        SpeltWithCyrillicEs(ListPorts("C_ERisingCycleAnswerNode", "Answers", {})),
        Ports("C_HTeleportToAnswerNode", {}),
        ListPorts("C_INpcAnswerNode", "Answers", {}),
        Ports("H_IEmptyAnswerNode", {"exit"}),
        // Triggers and branches
        Ports("D_ATriggerSetNode", {"exit"}),
        ListPorts("D_BTriggerGetNode", "Values", {"defaultExit"}),
        ListPorts("D_CComplexTriggerGet", "Values", {"defaultExit"}),
        Ports("D_DOutfitCheckNode", {"free", "crystal", "money"}),
        ListPorts("H_JLanguageShowNode", "Values", {"defaultExit"}),
        // Stats, items and knowledge
        Ports("D_EStatChangeNode", {"exit"}),
        Ports("D_FStatCheckNode", {"more", "less", "equal"}),
        ListPorts("D_GCompareStatsNode", "Values", {"balanced"}),
        ListPorts("D_HItemGiveNode", "itemsGot", {}),
        Ports("D_IItemTakeNode", {"exit"}),
        Ports("D_JItemCheckNode", {"positive", "negative"}),
        Ports("D_KItemShowNode", {"exit"}),
        Ports("D_LKnowledgeGiveNode", {"exit"}),
        // Looks
        Ports("G_ACustomisationMCNode", {"exit"}),
        Ports("G_BSetEventItemNode", {"exit"}),
        Ports("G_CSetPlayerItem", {"exit"}),
        Ports("H_GWardrobeGiftNode", {"exit"}),
        // Progress, currencies, set-up and achievements
        Ports("H_BChapterFinishedNode", {"exit"}),
        Ports("H_CStatisticChangeValueNode", {"exit"}),
        Ports("H_DPlayerSetUpNode", {"exit"}),
        Ports("H_FAchievementNode", {"exit"}),
        // Seams and resume marks
        WithoutInput(Ports("I_AStartNode", {"exit"})),
        MovingOnAtOnce(WithoutInput(Ports("I_CStartSubChapterNode", {"exit"}))),
        Ports("I_DEndSubChapterNode", {}),
        Ports("I_BEndNode", {}),
        MovingOnAtOnce(Ports("H_ASafeNode", {"exit"})),
        MovingOnAtOnce(Ports("H_HEmptyNode", {"exit"})),
    };
}

} // namespace

const std::vector<DialogNodeKind>& DialogNodeKind::All() {
    // Built on the first call and never changed afterwards, so the pointers Find returns stay
    // valid and can be compared to tell classes apart.
    static const std::vector<DialogNodeKind> kinds = MakeKinds();
    return kinds;
}

const DialogNodeKind* DialogNodeKind::Find(std::string_view type) {
    std::string latin(type);
    bool spokeCyrillic = false;
    // Replaces the two-byte letter with one "C": "C_C\xD0\xA1ycleAnswerNode" becomes
    // "C_CCycleAnswerNode". Only the first occurrence is folded, and only directly before "ycle".
    if (auto at = latin.find(CyrillicCycle); at != std::string::npos) {
        latin.replace(at, CyrillicEs.size(), "C");
        spokeCyrillic = true;
    }
    for (const DialogNodeKind& kind : All()) {
        if (kind.name == latin) {
            // The Latin spelling is accepted for every class, the Cyrillic one only for a class
            // flagged with it; otherwise a folded text could match a class that is never spelt
            // that way.
            return !spokeCyrillic || kind.cyrillicSpelling ? &kind : nullptr;
        }
    }
    return nullptr;
}

std::string DialogNodeKind::ClassName() const {
    std::string spelt(name);
    if (cyrillicSpelling) {
        // In "C_CCycleAnswerNode" the match is at 3, so the second "C" is replaced and the first
        // two stay. The flag may only be set on a name containing "Cycle": without a match,
        // replace would throw std::out_of_range.
        spelt.replace(spelt.find(LatinCycle), 1, CyrillicEs);
    }
    return spelt;
}

std::string DialogNodeKind::DefaultAssetName() const {
    // An explicit asset name wins and is returned as it stands, with no suffix removed.
    if (!assetName.empty()) {
        return std::string(assetName);
    }
    constexpr std::string_view suffix = "Node";
    std::string spelt = ClassName();
    // "I_AStartNode" gives "I_AStart", while "G_CSetPlayerItem" has no such ending and is kept
    // whole. Working from ClassName keeps the Cyrillic letter in the result.
    if (spelt.ends_with(suffix)) {
        spelt.resize(spelt.size() - suffix.size());
    }
    return spelt;
}

// For "C_DAllReadAnswerNode" and a length of 2 the result is "Answers 0", "Answers 1",
// "defaultExit". A class without a list field needs a length of 0, or it would get ports named by
// a space and a number.
std::vector<std::string> DialogNodeKind::OutputPorts(std::size_t listLength) const {
    std::vector<std::string> ports;
    ports.reserve(listLength + staticOutputs.size());
    for (std::size_t element = 0; element < listLength; ++element) {
        ports.push_back(std::string(listPortField) + ' ' + std::to_string(element));
    }
    ports.insert(ports.end(), staticOutputs.begin(), staticOutputs.end());
    return ports;
}

} // namespace varmo
