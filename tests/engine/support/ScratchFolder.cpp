/*
 * Makes a uniquely named folder on construction and deletes it with its contents on destruction.
 */
#include "engine/support/ScratchFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace engine::testing {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varmo-engine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no scratch folder can be made");
    }
    // mkdtemp has replaced the six X's in place, so pattern now holds the real name.
    _path = pattern;
}

ScratchFolder::~ScratchFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

} // namespace engine::testing
