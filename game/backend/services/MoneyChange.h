#pragma once

#include <map>
#include <optional>
#include <string>

namespace varmo {

// What one purchase, reward or grant changes in the user record. DbService::ApplyMoneyChangeAsync writes it
// as one atomic update, so it happens whole or not at all.
struct MoneyChange {
    // The node that records the change as done. When it already holds `done`, the change was made before and
    // nothing is paid again; otherwise `done` is written in the same update as the amounts.
    struct Marker {
        // A user-record entry (memory follows the write).
        static Marker Entry(std::string key, std::string done) {
            return {std::move(key), true, std::move(done)};
        }
        // A node outside the record, by its path below users/{uid} ("achievements/SetupVarmo").
        static Marker Node(std::string path, std::string done) {
            return {std::move(path), false, std::move(done)};
        }

        std::string key;
        bool isEntry = false;
        std::string done;
    };

    // Counter entry to the amount added to its database value; negative amounts are spent.
    std::map<std::string, int> amounts;
    std::optional<Marker> marker;
    // When true, a change that would take a counter it spends from below 0 is refused and writes nothing.
    bool refuseOverdraft = true;
};

// How a money change ended when it did not fail.
enum class MoneyOutcome {
    // Written: the amounts and the marker are in the database and in memory.
    Applied,
    // Too few on a counter it spends from: nothing written.
    Refused,
    // The marker already held its value: the change was made before, nothing written.
    AlreadyDone,
};

} // namespace varmo
