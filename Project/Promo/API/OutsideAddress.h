#pragma once
// The one check every opener of a server- or settings-given address runs before OpenUrl (a
// promotion's community link, the settings popup's fan page, FAQ and rate-us links): only an
// absolute http or https address with a host, or a store page ("market://", "itms-apps://",
// "amzn://") with one, may leave the game. Refused: any other scheme (javascript:, file:, data:,
// intent:, ...), a relative or malformed address, a user part ("https://user@host/", which can
// pass a password or dress one host up as another), spaces or control characters, and addresses
// over 2048 bytes. A refused one is one warning naming what the address was for and its scheme
// (never the address, which may hold that user part), and nothing opens. An empty address passes
// through unchanged, so the open-URL command keeps its own "Url is null or empty" line.
//
//     if (IsOpenableAddress(url, "community")) SendNotice(ExternalInterfaceNoticeKey::OpenUrl, url);
#include <string>
#include <string_view>

namespace Project::Promo {

// The scheme of the address, lower-cased ("" when it has none).
std::string AddressScheme(std::string_view address);

// The address may be opened (see above); `what` names it in the warning (a promotion's code, a
// button's link).
bool IsOpenableAddress(std::string_view address, std::string_view what);

}  // namespace Project::Promo
