#pragma once
// The one check every opener of a server- or settings-given address runs before OpenUrl: only an
// absolute http or https address with a host, or a store page ("market:", "itms-apps:",
// "amzn:"), may leave the game. Anything else is one warning naming the promotion and the
// scheme, and nothing opens. An empty address passes through unchanged, so the open-URL command
// keeps its own "Url is null or empty" line.
//
//     if (IsOpenableAddress(url, "community")) SendNotice(ExternalInterfaceNoticeKey::OpenUrl, url);
#include <string>
#include <string_view>

namespace Project::Promo {

// The scheme of the address, lower-cased ("" when it has none).
std::string AddressScheme(std::string_view address);

// The address may be opened (see above); `promoCode` names the promotion in the warning.
bool IsOpenableAddress(std::string_view address, std::string_view promoCode);

}  // namespace Project::Promo
