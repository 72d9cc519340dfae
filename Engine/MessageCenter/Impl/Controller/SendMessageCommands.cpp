// The replies of the gift and help-request sends: the recipients the server confirms cannot be
// given or asked again, so their flags are cleared.
#include "Engine/MessageCenter/Impl/Controller/MessageCenterCommands.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"

#include <boost/algorithm/string/predicate.hpp>
#include <boost/json.hpp>

namespace Engine::MessageCenter {

namespace {

// JSON true, a non-zero number, or "true" in any letter case; anything else reads false.
bool ReadsTrue(const boost::json::value& value) {
    if (value.is_bool()) return value.get_bool();
    if (value.is_int64()) return value.get_int64() != 0;
    if (value.is_uint64()) return value.get_uint64() != 0;
    if (value.is_double()) return value.get_double() != 0;
    if (value.is_string()) return boost::algorithm::iequals(std::string_view(value.get_string()), "true");
    return false;
}

template <class Clear>
void ClearConfirmed(Quillon::Patterns::Communicator& command, const boost::json::object& body, Clear clear) {
    if (!command.HasProxy<Users::IAnotherPlayerProxy>()) return;
    auto others = command.GetProxy<Users::IAnotherPlayerProxy>();
    for (const auto& [key, value] : body) {
        const std::string id(key);
        if (ReadsTrue(value) && others->HasData(id)) clear(*others, id);
    }
}

}  // namespace

void SendGiftResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    ClearConfirmed(*this, body, [](Users::IAnotherPlayerProxy& others, const std::string& id) {
        others.SetCanSendGift(id, false);
    });
}

void AskForResponseCommand::OnResponse(const boost::json::object& body, const Http::HttpResponse&) {
    ClearConfirmed(*this, body, [](Users::IAnotherPlayerProxy& others, const std::string& id) {
        others.SetCanAskFor(id, false);
    });
}

}  // namespace Engine::MessageCenter
