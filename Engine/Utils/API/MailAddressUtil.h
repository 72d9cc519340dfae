#pragma once
// E-mail address validation: the domain is mapped to its IDNA ASCII form, then the address must
// match the address pattern (quoted or dotted local part; a domain of labels or an address
// literal in square brackets). Never raises: every problem, a pattern at its limit included,
// answers "not valid".
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Utils/API/TextArgs.h"

namespace Engine::Utils {

class MailAddressUtil {
public:
    MailAddressUtil() = delete;

    static bool IsValid(std::string_view text);
    template <Detail::NullableText O>
    static bool IsValid(const O& text) {
        return text && IsValid(std::string_view(*text));
    }
};

}  // namespace Engine::Utils
