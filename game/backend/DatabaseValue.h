#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace varmo {

// Reads a value of the hosted database in the forms the user record keeps: every entry is a text, and a
// counter or a progress value is an integer that another client may have stored as a number or as a text.
class DatabaseValue {
public:
    // A text as it stands, an integral number in decimal, null as empty text, anything else as JSON text.
    static std::string ToText(const nlohmann::json& value);
    // A 32-bit integer stored as a number or as decimal text; throws FormatError for anything else.
    static int ToInteger(const nlohmann::json& value);
};

} // namespace varmo
