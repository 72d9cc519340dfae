/*
 * Decides whether an address may be opened outside the game. AddressScheme takes the lower-case
 * scheme off the front, and IsOpenableAddress then requires a web or store scheme, a limited
 * length, no blanks or control characters, and a host without a user part. A refusal is logged
 * under the caller's label.
 */
#include "Project/Promo/API/OutsideAddress.h"

#include "Engine/Utils/API/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Project::Promo {

namespace {

constexpr std::array<std::string_view, 3> kStoreSchemes{"market", "itms-apps", "amzn"};

// A scheme starts with a letter; digits, '+', '-' and '.' are allowed only after it.
bool IsSchemeChar(char c, bool first) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return true;
    return !first && (std::isdigit(u) || c == '+' || c == '-' || c == '.');
}

constexpr std::size_t kMaxAddressLength = 2048;

// "//host..." with a host that is not empty and no user part before it.
bool HasHost(std::string_view rest) {
    if (rest.substr(0, 2) != "//") return false;
    rest.remove_prefix(2);
    // The host part ends at the first '/', '?' or '#', so an '@' later in the path is no reason to
    // refuse.
    const std::size_t end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    if (host.find('@') != std::string_view::npos) return false;
    // A bracketed host contains colons of its own, so it is cut at ']' and not at the first ':'.
    // "[]" is refused as empty.
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        host = host.substr(0, close + 1);
    } else if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        // Drops the port: "//shop:80/x" gives "shop:80", then "shop", while "//:80" leaves nothing
        // and fails.
        host = host.substr(0, colon);
    }
    return !host.empty();
}

bool IsClean(std::string_view address) {
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Compared as unsigned, since bytes above 0x7F could be negative as char and would be
        // taken for control characters.
        return u <= 0x20 || u == 0x7f;
    });
}

}  // namespace

std::string AddressScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        // A colon further on is not mistaken for a scheme's: in "page/a:b" the '/' ends the search
        // with an empty result.
        if (!IsSchemeChar(address[i], i == 0)) return {};
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(address[i])));
    }
    return scheme;
}

bool IsOpenableAddress(std::string_view address, std::string_view what) {
    // An empty address passes without a warning, so a true answer does not promise that there is
    // something to open.
    if (address.empty()) return true;
    const std::string scheme = AddressScheme(address);
    // The extra 1 skips the colon, leaving the text from "//" on for HasHost.
    const std::string_view rest = scheme.empty() ? address : address.substr(scheme.size() + 1);
    const bool known = scheme == "http" || scheme == "https" ||
                       std::find(kStoreSchemes.begin(), kStoreSchemes.end(), scheme) != kStoreSchemes.end();
    const bool passes = address.size() <= kMaxAddressLength && IsClean(address) && known && HasHost(rest);
    if (!passes)
        Engine::Utils::Log::Warn("The \"{0}\" address is not opened: the scheme \"{1}\" is not a web or store page, "
                                 "or the address is malformed or names a user",
                                 std::string(what), scheme.empty() ? std::string("none") : scheme);
    return passes;
}

}  // namespace Project::Promo
