#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varmo {

// One node class of the story engine as a dialog graph sees it: its name, whether it can be entered by a
// connection, and which output ports it has. The registry of the 56 classes is the single place that says
// which "type" texts a graph may hold, so the loader and the node classes cannot disagree on port names.
struct DialogNodeKind {
    // The class name in the Latin spelling, as graph files write it.
    std::string_view name;
    // The output ports that exist whatever the node's fields hold, in declaration order.
    std::vector<std::string_view> staticOutputs;
    // The list field whose elements give one output port each ("Answers", "Values", "itemsGot"), or "".
    std::string_view listPortField;
    // False for the two start kinds: nothing can lead to them.
    bool hasInput = true;
    // True for the two classes whose names are spelt with a Cyrillic capital ES before "ycle".
    bool cyrillicSpelling = false;
    // The asset name of a node that names none, when it is not the class name without "Node".
    std::string_view assetName;
    // True for a class whose node moves on from inside its entry, waiting for nothing: a loop made only of
    // such nodes would never give the reader a turn, so the loader refuses one.
    bool movesOnAtOnce = false;

    // Every node class, grouped as the story engine groups them.
    static const std::vector<DialogNodeKind>& All();
    // The class of a graph's "type" text, accepting both spellings of the two Cyrillic-ES names; null when
    // no class has that name.
    static const DialogNodeKind* Find(std::string_view type);

    // The class name as the class spells it (with the Cyrillic ES where it has one).
    std::string ClassName() const;
    // The asset name of a node that names none: assetName, or else the class name without its trailing
    // "Node".
    std::string DefaultAssetName() const;
    // The output ports of a node whose list field has listLength elements: "Answers 0" .. "Answers n-1"
    // first, then the static ports.
    std::vector<std::string> OutputPorts(std::size_t listLength) const;
};

} // namespace varmo
