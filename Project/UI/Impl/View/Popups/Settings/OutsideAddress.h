#pragma once
// The check an address from the game server passes before the game opens it outside: an absolute
// http or https address with a host and no user part, or a store page (market:// or itms-apps://).
// Anything else (javascript:, file:, data:, intent:, a relative or malformed address, spaces or
// control characters) is refused, so a tampered reply cannot run script or open local files.
//
//     if (IsOpenableOutsideAddress(link)) SendNotice(ExternalInterfaceNoticeKey::OpenUrl, link);
#include <string_view>

namespace Project::UI::SettingsFamily {

bool IsOpenableOutsideAddress(std::string_view address);

}  // namespace Project::UI::SettingsFamily
