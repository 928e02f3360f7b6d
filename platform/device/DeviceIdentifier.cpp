/*
 * Derives the device's identifier by reading the machine id file, trimming it and hashing it under
 * the salt from the settings. Nothing is stored: each call computes the text again, so a changed
 * salt or machine id gives a different identifier.
 */
#include "platform/device/DeviceIdentifier.h"

#include "platform/device/AppInfo.h"
#include "platform/device/HexText.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <fstream>
#include <iterator>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <span>
#include <stdexcept>

namespace platform {

namespace {

constexpr std::size_t identifierBytes = 16;

// Strips blanks at both ends, so that the file's closing newline does not enter the hash: "ab1\n"
// becomes "ab1". A text of blanks alone becomes empty.
std::string Trimmed(std::string text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && isBlank(text.back())) {
        text.pop_back();
    }
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    return text.substr(start);
}

} // namespace

std::string DeviceIdentifier::UniqueId(const SettingsStore& settings,
                                       const std::filesystem::path& machineIdFile) {
    std::ifstream input(machineIdFile, std::ios::binary);
    std::string machineId =
        input ? Trimmed(std::string{std::istreambuf_iterator<char>(input), {}}) : std::string();
    // A file that cannot be opened also arrives here as an empty text, so both cases fail alike
    // and no identifier is made from nothing.
    if (machineId.empty()) {
        throw std::runtime_error(fmt::format("no machine id in {0}", machineIdFile.string()));
    }
    return Compute(machineId, settings.GetString(SaltSettingKey, AppInfo::Current().identifier));
}

std::string DeviceIdentifier::Compute(std::string_view machineId, std::string_view salt) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The salt is the HMAC key and the machine id the message; swapping them would change every
    // identifier. SHA-256 gives 32 bytes, of which the first 16 are kept and become 32 hex digits.
    HMAC(EVP_sha256(), salt.data(), static_cast<int>(salt.size()),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest.data(), &length);
    return HexText::Of(
        std::span<const unsigned char>(digest.data(), std::min<std::size_t>(identifierBytes, length)));
}

} // namespace platform
