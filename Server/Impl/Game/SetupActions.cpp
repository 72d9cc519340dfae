// Calls of the setup script that carry the client through start-up.
#include "Server/Impl/Game/GameReply.h"

#include <cctype>

namespace Server::Game {
namespace {

// Two to four dot-separated whole numbers, as the client writes its version.
bool IsVersionText(std::string_view text) {
    int parts = 0;
    while (true) {
        const auto dot = text.find('.');
        const std::string_view part = text.substr(0, dot);
        if (part.empty() || part.size() > 9) return false;
        for (const char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        ++parts;
        if (dot == std::string_view::npos) break;
        text = text.substr(dot + 1);
    }
    return parts >= 2 && parts <= 4;
}

// The version bounds: the client that asks is the released one, so it is never told to update;
// an unreadable version is answered with "1.0".
ActionReply GetClientVersions(const ActionRequest& request, ServerState&) {
    const std::string& asked = request.Required("v");
    const std::string current = IsVersionText(asked) ? asked : "1.0";
    return SuccessReply({{"VERSIONS_INFO", {{"minimum", "0.1"}, {"released", current}, {"allowed", current}}}});
}

}  // namespace

void RegisterSetupActions(GameActionRegistry& registry) {
    registry.Add({Script::kSetup, "getClientVersions", {}, &GetClientVersions});
}

}  // namespace Server::Game
