#pragma once
// Internationalised domain names (IDNA ToASCII through libidn2, transitional processing):
// labels with non-ASCII characters become "xn--" and their Punycode, ASCII labels stay
// (lower-cased).
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Idna {

// The ASCII form of a domain; nullopt when the domain has none.
std::optional<std::string> ToAscii(std::string_view domainUtf8);

}  // namespace Platform::Idna
