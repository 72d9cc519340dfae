/*
 * Judges one address in steps: length and bytes first, then a full parse, then the scheme, host
 * and user part.
 */
#include "Project/UI/Impl/View/Popups/Settings/OutsideAddress.h"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <string>

namespace Project::UI::SettingsFamily {

bool IsOpenableOutsideAddress(std::string_view address) {
    if (address.empty() || address.size() > 2048) return false;
    const bool plain = std::all_of(address.begin(), address.end(), [](char c) {
        // A signed char above 0x7F would be negative, so the comparison is made on the unsigned
        // value.
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u != 0x7F;
    });
    if (!plain) return false;
    const auto parsed = boost::urls::parse_absolute_uri(address);
    if (!parsed) return false;
    std::string scheme(parsed->scheme());
    // Schemes ignore case, so "HTTPS" is lowered to "https" before it is compared.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme == "market" || scheme == "itms-apps") return parsed->has_authority() && !parsed->host().empty();
    if (scheme != "http" && scheme != "https") return false;
    return parsed->has_authority() && !parsed->host().empty() && !parsed->has_userinfo();
}

}  // namespace Project::UI::SettingsFamily
