/*
 * Turns a node's class name into a live node object. Create looks the name up in one table, whose
 * entries are pointers to instantiations of the Make template, and the chosen one constructs the
 * node from its loaded data and graph. Has asks the same table, so a name it accepts is a name
 * Create can look up. The table is filled once, on the first call to either, and does not change
 * afterwards. Names must match a key exactly, and a node class that is not listed cannot be made
 * through Create even though it compiles.
 */
#include "game/model/ContentFormatError.h"
#include "game/story/ChapterGraph.h"
#include "game/story/nodes/AchievementNode.h"
#include "game/story/nodes/AdvertisementNode.h"
#include "game/story/nodes/AnswerNodes.h"
#include "game/story/nodes/BranchNodes.h"
#include "game/story/nodes/ChapterEndNodes.h"
#include "game/story/nodes/CustomizationNode.h"
#include "game/story/nodes/CycleAnswerNodes.h"
#include "game/story/nodes/InventoryNodes.h"
#include "game/story/nodes/PlayerSetUpNode.h"
#include "game/story/nodes/NodeRegistry.h"
#include "game/story/nodes/SeamNodes.h"
#include "game/story/nodes/SoundNodes.h"
#include "game/story/nodes/StageNodes.h"
#include "game/story/nodes/StatNodes.h"
#include "game/story/nodes/SpeechNodes.h"
#include "game/story/nodes/TimedAnswerNode.h"
#include "game/story/nodes/WardrobeNodes.h"

#include <string>
#include <unordered_map>

namespace varmo {
namespace {

using Factory = std::unique_ptr<BaseNode> (*)(const DialogGraphNode&, const ChapterGraph&);

// Gives the node classes one common function signature, so that a single map can hold them as
// plain pointers. Node must derive from BaseNode and be constructible from these two arguments; a
// class that is abstract or lacks the constructor fails to compile at its line in the table.
template <class Node> std::unique_ptr<BaseNode> Make(const DialogGraphNode& node, const ChapterGraph& graph) {
    return std::make_unique<Node>(node, graph);
}

const std::unordered_map<std::string_view, Factory>& Classes() {
    // The keys are views of string literals, which live as long as the program; a key built from a
    // temporary string would dangle. A local static is built on first use, so a call made during
    // static initialisation elsewhere still finds a full table. A class name listed twice raises
    // no error: only one of the entries is kept.
    static const std::unordered_map<std::string_view, Factory> classes = {
        {"I_AStartNode", &Make<I_AStartNode>},
        {"I_CStartSubChapterNode", &Make<I_CStartSubChapterNode>},
        {"I_DEndSubChapterNode", &Make<I_DEndSubChapterNode>},
        {"I_BEndNode", &Make<I_BEndNode>},
        {"H_ASafeNode", &Make<H_ASafeNode>},
        {"H_HEmptyNode", &Make<H_HEmptyNode>},
        {"B_ABackgroundChangeNode", &Make<B_ABackgroundChangeNode>},
        {"B_BBackgroundMoveNode", &Make<B_BBackgroundMoveNode>},
        {"B_CBackgroundShowNode", &Make<B_CBackgroundShowNode>},
        {"B_DArtShowNode", &Make<B_DArtShowNode>},
        {"B_ESetEffectBackgroundNode", &Make<B_ESetEffectBackgroundNode>},
        {"E_AEffectBackgroundNode", &Make<E_AEffectBackgroundNode>},
        {"E_BBlurBackgroundNode", &Make<E_BBlurBackgroundNode>},
        {"E_CVisualEffectNode", &Make<E_CVisualEffectNode>},
        {"E_DReactionNPCNode", &Make<E_DReactionNPCNode>},
        {"F_APlaySoundEffectNode", &Make<F_APlaySoundEffectNode>},
        {"F_BPlaySoundBackNode", &Make<F_BPlaySoundBackNode>},
        {"F_CPlaySoundMelodyNode", &Make<F_CPlaySoundMelodyNode>},
        {"C_AMcAnswerNode", &Make<C_AMcAnswerNode>},
        {"C_INpcAnswerNode", &Make<C_INpcAnswerNode>},
        {"H_IEmptyAnswerNode", &Make<H_IEmptyAnswerNode>},
        {"C_BMcAnswerTimerNode", &Make<C_BMcAnswerTimerNode>},
        {"C_CCycleAnswerNode", &Make<C_CCycleAnswerNode>},
        {"C_DAllReadAnswerNode", &Make<C_DAllReadAnswerNode>},
        {"C_ERisingCycleAnswerNode", &Make<C_ERisingCycleAnswerNode>},
        {"C_HTeleportToAnswerNode", &Make<C_HTeleportToAnswerNode>},
        {"A_AMcDialogNode", &Make<A_AMcDialogNode>},
        {"A_CMcMindNode", &Make<A_CMcMindNode>},
        {"A_BNpcDialogNode", &Make<A_BNpcDialogNode>},
        {"A_ECnpcDialogNode", &Make<A_ECnpcDialogNode>},
        {"A_DStorytellerNode", &Make<A_DStorytellerNode>},
        {"A_FCharacterNoWordsNode", &Make<A_FCharacterNoWordsNode>},
        {"A_GTextOnBGNode", &Make<A_GTextOnBGNode>},
        {"H_ETipsNode", &Make<H_ETipsNode>},
        {"H_BChapterFinishedNode", &Make<H_BChapterFinishedNode>},
        {"H_CStatisticChangeValueNode", &Make<H_CStatisticChangeValueNode>},
        {"H_FAchievementNode", &Make<H_FAchievementNode>},
        {"H_DPlayerSetUpNode", &Make<H_DPlayerSetUpNode>},
        {"G_ACustomisationMCNode", &Make<G_ACustomisationMCNode>},
        {"D_EStatChangeNode", &Make<D_EStatChangeNode>},
        {"D_FStatCheckNode", &Make<D_FStatCheckNode>},
        {"D_GCompareStatsNode", &Make<D_GCompareStatsNode>},
        {"D_HItemGiveNode", &Make<D_HItemGiveNode>},
        {"D_IItemTakeNode", &Make<D_IItemTakeNode>},
        {"D_JItemCheckNode", &Make<D_JItemCheckNode>},
        {"D_KItemShowNode", &Make<D_KItemShowNode>},
        {"D_LKnowledgeGiveNode", &Make<D_LKnowledgeGiveNode>},
        {"E_EAdvertisementNode", &Make<E_EAdvertisementNode>},
        {"D_ATriggerSetNode", &Make<D_ATriggerSetNode>},
        {"D_BTriggerGetNode", &Make<D_BTriggerGetNode>},
        {"D_CComplexTriggerGet", &Make<D_CComplexTriggerGet>},
        {"D_DOutfitCheckNode", &Make<D_DOutfitCheckNode>},
        {"H_JLanguageShowNode", &Make<H_JLanguageShowNode>},
        {"G_BSetEventItemNode", &Make<G_BSetEventItemNode>},
        {"G_CSetPlayerItem", &Make<G_CSetPlayerItem>},
        {"H_GWardrobeGiftNode", &Make<H_GWardrobeGiftNode>},
    };
    return classes;
}

} // namespace

std::unique_ptr<BaseNode> NodeRegistry::Create(const DialogGraphNode& node, const ChapterGraph& graph) {
    auto found = Classes().find(node.Type());
    if (found == Classes().end()) {
        // For node 12 of class Foo in graph Intro the text reads "Intro, node 12 (Foo): this build
        // has no behaviour for the class".
        throw ContentFormatError(graph.Name() + ", node " + std::to_string(node.index) + " (" +
                                 std::string(node.Type()) + "): this build has no behaviour for the class");
    }
    // The caller owns the node. Node constructors read authored fields, so a malformed field can
    // throw from here too.
    return found->second(node, graph);
}

// Builds no node and does not throw for an unknown name, so it can be asked ahead of Create.
bool NodeRegistry::Has(std::string_view className) { return Classes().contains(className); }

} // namespace varmo
