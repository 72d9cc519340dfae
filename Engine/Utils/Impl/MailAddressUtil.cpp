#include "Engine/Utils/API/MailAddressUtil.h"

#include <new>
#include <stdexcept>

#include "Platform/Text/Idna.h"
#include "Platform/Text/Regex.h"

namespace Engine::Utils {
namespace {

// Limits small enough that a hostile address gives up in well under a millisecond.
constexpr Platform::RegexLimits kLimits{200'000, 2'000};

const Platform::Regex& DomainPattern() {
    static const Platform::Regex pattern("(@)(.+)$", Platform::Regex::None, kLimits);
    return pattern;
}

// Local part: quoted ("...", the closing quote not escaped) or a letter or digit, then word
// characters, the specials and single dots, ending in a letter or digit. Domain: an address
// literal of four dotted numbers in brackets, or labels and a last label of 2 to 24 characters.
const Platform::Regex& AddressPattern() {
    static const Platform::Regex pattern(
        R"re(^(?(?=")(".+?(?<!\\)"@)|(([0-9a-z]((\.(?!\.))|[-!#\$%&'\*\+/=\?\^`\{\}\|~\w])*)(?<=[0-9a-z])@)))re"
        R"re((?(?=\[)(\[(\d{1,3}\.){3}\d{1,3}\])|(([0-9a-z][-0-9a-z]*[0-9a-z]*\.)+[a-z0-9][\-a-z0-9]{0,22}[a-z0-9]))$)re",
        Platform::Regex::IgnoreCase, kLimits);
    return pattern;
}

// One check: maps the domain, remembering when it has no ASCII form.
class MailAddressValidator {
public:
    bool IsValid(std::string_view text) {
        if (text.empty()) return false;
        try {
            const std::string mapped = DomainPattern().Replace(
                text, [this](const Platform::RegexMatch& m) { return DomainMapper(m); });
            if (_invalid) return false;
            return AddressPattern().IsMatch(mapped);
        } catch (const std::runtime_error&) {
            return false;  // a pattern at its limit (RegexLimitError) or another match failure
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

private:
    std::string DomainMapper(const Platform::RegexMatch& match) {
        const auto ascii = Platform::Idna::ToAscii(match.Group(2));
        if (!ascii) {
            _invalid = true;
            return std::string(match.Group(0));
        }
        return std::string(match.Group(1)) + *ascii;
    }

    bool _invalid = false;
};

}  // namespace

bool MailAddressUtil::IsValid(std::string_view text) {
    return MailAddressValidator().IsValid(text);
}

}  // namespace Engine::Utils
