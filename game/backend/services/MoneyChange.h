#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace varmo {

// What one purchase, reward or grant changes in the user record. DbService::ApplyMoneyChangeAsync writes it
// as one atomic update, so it happens whole or not at all.
struct MoneyChange {
    // The node that records the change as done. When what it holds already records the change, the change was
    // made before and nothing is paid again; otherwise the recording value is written in the same update as
    // the amounts.
    struct Marker {
        // Given the marker's stored text (nothing when it is missing), the text that records the change, or
        // nothing when the stored text records it already.
        using Recorder = std::function<std::optional<std::string>(const std::optional<std::string>& stored)>;

        // A user-record entry (memory follows the write) that records the change by holding `done`.
        static Marker Entry(std::string key, std::string done) {
            return {std::move(key), true, HoldsValue(std::move(done))};
        }
        // A user-record entry that records the change in part of its value, such as one element or one flag
        // of a barred list: the recorder derives the recording text from what is stored.
        static Marker EntryRecordedBy(std::string key, Recorder record) {
            return {std::move(key), true, std::move(record)};
        }
        // A barred int list entry ("1|0|1") that records the change by holding `value` at `index`; a shorter
        // list grows with zeros. The usual "bought" record of one item.
        static Marker ListElement(std::string key, std::size_t index, int value);
        // A node outside the record, by its path below users/{uid} ("achievements/SetupVarmo").
        static Marker Node(std::string path, std::string done) {
            return {std::move(path), false, HoldsValue(std::move(done))};
        }

        std::string key;
        bool isEntry = false;
        Recorder record;

    private:
        static Recorder HoldsValue(std::string done) {
            return [done = std::move(done)](
                       const std::optional<std::string>& stored) -> std::optional<std::string> {
                if (stored == done) {
                    return std::nullopt;
                }
                return done;
            };
        }
    };

    // Counter entry to the amount added to its database value; negative amounts are spent.
    std::map<std::string, int> amounts;
    std::optional<Marker> marker;
    // Further user-record entries written in the same update, each as its recorder derives it from what the
    // database holds (the item a purchase gives beside its "bought" marker); a recorder that gives nothing
    // leaves its entry as it is. Only the marker tells whether the change was made before.
    std::map<std::string, Marker::Recorder> records;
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
