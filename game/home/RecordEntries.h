#pragma once

#include <string>
#include <vector>

namespace varmo {

// The home screen's reads of the user record for what it shows (progress, favourite marks, stats). A value
// that does not read in its form is logged and shown as absent (0, an empty list): one damaged entry must
// not take the screen down. The start flows read strictly instead, and stop on such a value.
class RecordEntries {
public:
    // The integer form; 0 without a back end.
    static int Integer(const std::string& key);
    // The list form; empty without a back end.
    static std::vector<int> List(const std::string& key);
};

} // namespace varmo
