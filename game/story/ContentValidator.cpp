/*
 * Collects the faults of a content folder's dialog graphs in one report instead of stopping at the
 * first bad graph. ValidateFolder groups the catalogue's dialog keys by book and chapter, loads
 * each group's graphs in sub-chapter order and hands them to ValidateChapter. That goes through
 * the nodes with maps shared by the whole chapter, so a clash between two graphs is found too, and
 * then checks how the graphs join. A graph that fails to load adds its error text and is left out
 * of the later checks.
 */
#include "game/story/ContentValidator.h"

#include "game/datasets/DefaultBookData.h"
#include "game/extensions/DataConvertExtentions.h"
#include "game/model/ContentDocument.h"
#include "game/model/ContentFormatError.h"

#include "game/story/ChapterGraph.h"
#include "game/story/graph/DialogGraphLoader.h"
#include "game/story/nodes/BaseNode.h"
#include "platform/content/ContentCatalog.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace varmo {
namespace {

// Kinds whose entry does something that must happen once (changes the record, pays, opens a pop-up or editor
// flow): the back control must never lead into one.
bool IsOneOff(std::string_view type) {
    // A new node kind that must act once has to be added here, or ValidateChapter accepts a back
    // connection into it.
    static const std::set<std::string_view> oneOff{
        "D_EStatChangeNode",  "D_HItemGiveNode",        "D_IItemTakeNode",      "H_CStatisticChangeValueNode",
        "H_DPlayerSetUpNode", "G_ACustomisationMCNode", "H_FAchievementNode",   "E_EAdvertisementNode",
        "H_GWardrobeGiftNode", "D_LKnowledgeGiveNode",  "H_BChapterFinishedNode"};
    return oneOff.contains(type);
}

int CountOfType(const ChapterGraph& graph, std::string_view type) {
    int count = 0;
    for (std::size_t position = 0; position < graph.Size(); ++position) {
        count += graph.NodeAt(position).Data().Type() == type ? 1 : 0;
    }
    return count;
}

// Judges each graph by its place in the list. A chapter of one graph is both first and last, so it
// needs one I_AStartNode and an I_BEndNode but no sub-chapter nodes.
void ValidateSeams(const std::vector<std::unique_ptr<ChapterGraph>>& graphs, ValidationReport& report) {
    for (std::size_t position = 0; position < graphs.size(); ++position) {
        const ChapterGraph& graph = *graphs[position];
        const bool first = position == 0;
        const bool last = position + 1 == graphs.size();
        const int starts = CountOfType(graph, "I_AStartNode");
        if (first && starts != 1) {
            report.Error(graph.Name(), "the chapter's first graph needs exactly one I_AStartNode");
        }
        if (!first && starts != 0) {
            report.Error(graph.Name(), "only the chapter's first graph may hold an I_AStartNode");
        }
        // NodeParser::PlayNextSubChapter enters a later graph at the first node of this type and
        // abandons the chapter when there is none.
        if (!first && CountOfType(graph, "I_CStartSubChapterNode") == 0) {
            report.Error(graph.Name(), "a later sub-chapter needs an I_CStartSubChapterNode");
        }
        if (!last && CountOfType(graph, "I_DEndSubChapterNode") == 0) {
            report.Error(graph.Name(), "a sub-chapter with a next one needs an I_DEndSubChapterNode");
        }
        if (last && CountOfType(graph, "I_BEndNode") == 0) {
            report.Error(graph.Name(), "the chapter's last graph needs an I_BEndNode");
        }
    }
}

// The length of a chapter's bought-answer list in the book's default record, when the content has one.
std::optional<std::size_t> AnswerListLength(const platform::ContentCatalog& catalog,
                                            const std::filesystem::path& contentFolder,
                                            const std::string& book, int chapter) {
    const platform::ContentEntry* entry = catalog.Find(book + "DefaultBookData");
    // No length is known without exactly one file, and ValidateChapter then skips the upper bound
    // on answer ids.
    if (!entry || entry->files.size() != 1) {
        return std::nullopt;
    }
    const auto defaults = ContentDocument::Load<DefaultBookData>(contentFolder / entry->files.front());
    for (const DefaultDataAnswerItem& item : defaults.answers) {
        // The first item whose key is the chapter number decides; its value is a barred list, so
        // "0|1|0" gives a length of 3.
        if (item.key == chapter) {
            return DataConvertExtentions::BarredStringToIntArray(item.value).size();
        }
    }
    return std::nullopt;
}


} // namespace

void ContentValidator::ValidateChapter(const std::vector<std::unique_ptr<ChapterGraph>>& graphs,
                                       ValidationReport& report,
                                       std::optional<std::size_t> answerListLength) {
    // Both maps span all the graphs of the chapter. A failed emplace leaves the first owner in
    // place, so each later duplicate is reported against that first one.
    std::map<int, std::string> owners;
    std::map<int, std::string> answerOwners;
    for (const auto& graph : graphs) {
        for (std::size_t position = 0; position < graph->Size(); ++position) {
            const BaseNode& node = graph->NodeAt(position);
            if (auto [owner, added] = owners.emplace(node.index, graph->Name()); !added) {
                report.Error(node, "the index is also used in " + owner->second);
            }
            // Two questions sharing an element of the bought-answer list would read each other's flags.
            if (const int answerId = node.AnswerId(); answerId < -1) {
                // The branches run from invalid to usable. With a list of 3 elements, -2 is
                // reported here, 3 is reported as beyond the list, 0 to 2 go on to the duplicate
                // check, and -1 passes with no check at all. The sign is tested before the cast,
                // which would turn a negative id into a huge number.
                report.Error(node, "the answer id " + std::to_string(answerId) + " is not -1 or more");
            } else if (answerListLength && answerId >= 0 &&
                       static_cast<std::size_t>(answerId) >= *answerListLength) {
                report.Error(node, "the answer id " + std::to_string(answerId) +
                                       " lies beyond the chapter's " + std::to_string(*answerListLength) +
                                       " bought-answer elements");
            } else if (answerId >= 0) {
                if (auto [owner, added] = answerOwners.emplace(answerId, node.Describe()); !added) {
                    report.Error(node, "the answer id " + std::to_string(answerId) + " is also that of " +
                                           owner->second);
                }
            }
            node.Validate(report);
            if (node.LeavesByEntry()) {
                // The link's node is a position within the same graph. Just the one node directly
                // behind "entry" is examined, not the path further back.
                if (const DialogGraphLink* back = node.Data().Follow("entry"); !back) {
                    report.Error(node, "the back control leaves through \"entry\" but nothing leads to the node");
                } else if (const std::string_view previous = graph->NodeAt(back->node).Data().Type();
                           IsOneOff(previous)) {
                    report.Error(node, "the back control would enter the " + std::string(previous) +
                                           " before it again, and it must act only once");
                }
            }
        }
    }
    ValidateSeams(graphs, report);
}

ValidationReport ContentValidator::ValidateFolder(const std::filesystem::path& contentFolder) {
    ValidationReport report;
    const platform::ContentCatalog catalog = platform::ContentCatalog::Load(contentFolder);
    // (book, chapter) -> sub-chapter number -> key
    std::map<std::pair<std::string, int>, std::map<int, std::string>> chapters;
    // The lazy first group stops before the chapter's digits: "Book12Rus0" gives "Book", 12 and 0,
    // where a greedy group would take "Book1" and leave 2 as the chapter.
    const std::regex graphKey("(.+?)([0-9]+)Rus([0-9]+)");
    for (const std::string& key : catalog.Keys()) {
        if (catalog.Require(key).type != platform::ContentType::DialogGraph) {
            continue;
        }
        std::smatch parts;
        if (!std::regex_match(key, parts, graphKey)) {
            report.Error(key, "a dialog bundle's key must be the book, the chapter, \"Rus\" and the sub-chapter");
            continue;
        }
        // Stored by number, so sub-chapter 10 follows 9; in text order it would come before 2.
        chapters[{parts[1], std::stoi(parts[2])}][std::stoi(parts[3])] = key;
    }
    for (const auto& [chapter, keys] : chapters) {
        const std::optional<std::size_t> answers =
            AnswerListLength(catalog, contentFolder, chapter.first, chapter.second);
        std::vector<std::unique_ptr<ChapterGraph>> graphs;
        int expected = 0;
        for (const auto& [subChapter, key] : keys) {
            // The counter moves on by one per key, whatever the key's number. With sub-chapters 0,
            // 2 and 3, both 2 (expected 1) and 3 (expected 2) are reported.
            if (subChapter != expected++) {
                report.Error(key, "the sub-chapters of a chapter are numbered from 0 without a gap");
            }
            const platform::ContentEntry& entry = catalog.Require(key);
            try {
                // Thrown inside the try, so a wrong file count ends up in the report like a
                // loading error and the next graph is still tried.
                if (entry.files.size() != 1) {
                    throw ContentFormatError(key + ": expected a dialog bundle of one file");
                }
                std::ifstream file(contentFolder / entry.files.front(), std::ios::binary);
                std::ostringstream text;
                text << file.rdbuf();
                // Tested after the read, so that a file that did not open is caught here as well.
                if (!file) {
                    throw ContentFormatError(key + ": cannot read " + entry.files.front().string());
                }
                graphs.push_back(std::make_unique<ChapterGraph>(DialogGraphLoader::Load(text.str(), key)));
            } catch (const std::exception& error) {
                // The loader's messages already start with the graph.
                report.Add(error.what());
            }
        }
        // Runs once per chapter, after its last graph, because indexes and answer ids have to be
        // compared across all of them.
        ValidateChapter(graphs, report, answers);
    }
    return report;
}

} // namespace varmo
