#include "Platform/Text/Idna.h"

#include <idn2.h>

#include <cstdlib>
#include <memory>

namespace Platform::Idna {

std::optional<std::string> ToAscii(std::string_view domainUtf8) {
    // libidn2 reads a NUL-terminated text; an embedded NUL cannot be part of a domain.
    if (domainUtf8.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string input(domainUtf8);
    char* output = nullptr;
    const int rc = idn2_lookup_u8(reinterpret_cast<const uint8_t*>(input.c_str()),
                                  reinterpret_cast<uint8_t**>(&output), IDN2_NFC_INPUT | IDN2_TRANSITIONAL);
    std::unique_ptr<char, decltype(&std::free)> owned(output, &std::free);
    if (rc != IDN2_OK || output == nullptr) return std::nullopt;
    return std::string(output);
}

}  // namespace Platform::Idna
