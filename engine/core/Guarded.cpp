/*
 * Turns an exception caught by RunGuarded into one error log line that says where it came from.
 */
#include "engine/core/Guarded.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <exception>

namespace engine {

void LogCallbackFailure(std::string_view where) {
    std::string reason = "an exception of an unknown type";
    try {
        // Rethrows the exception being handled to find its type; with none in flight this would
        // terminate the program.
        throw;
    } catch (const std::exception& error) {
        reason = error.what();
    } catch (...) {
    }
    Log::Error("Exception in " + std::string(where) + ": " + reason);
}

std::string CallbackSite(std::string_view callback, const Component& component) {
    return std::string(callback) + " of '" + component.gameObject().name() + "'";
}

} // namespace engine
