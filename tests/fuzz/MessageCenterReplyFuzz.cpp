// Arbitrary bytes as the replies of the message centre's eight calls and as the game data's message
// catalogue, over a player who holds three messages and two other players who can be given and
// asked. The inbox carries other players' gifts and help requests: whatever a reply holds, the
// messages are replaced whole, edited or kept as they were with one log line; it must never crash,
// leak or raise to the sender, and every held message stays under its own id.
//
//     fuzz_MessageCenterReplyFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/MessageCenterReplyFuzz
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/MessageCenter/API/MessageCenterApiConfig.h"
#include "Engine/MessageCenter/API/MessageListProxy.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/MessageCenter/ProjectMessageCenterExtension.h"
#include "Project/Users/ProjectUsersExtension.h"
#include "tests/fuzz/FuzzCore.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Engine::MessageCenter;
using Engine::Users::IAnotherPlayerProxy;
using Engine::Users::IPlayerProxy;

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::Users::ProjectUsersExtension, Project::MessageCenter::ProjectMessageCenterExtension>();
}

// The recipients the server names in a send's reply.
constexpr const char* kOthers[] = {"100000000000002|fb", "chat-ada|fb"};

void Hold(IPlayerProxy& player, IAnotherPlayerProxy& others) {
    auto messages = std::make_shared<Engine::Users::PlayerMessageMap>();
    for (const std::int32_t id : {1, 2, 3}) {
        Engine::Users::PlayerMessageData message;
        message.Id = id;
        message.Code = "gift";
        (*messages)[id] = message;
    }
    player.SetMessages(messages);
    for (const char* id : kOthers) {
        auto user = others.GetDataOrNew(std::string(id));
        others.AddData(std::string(id), user);
        others.SetCanSendGift(std::string(id), true);
        others.SetCanAskFor(std::string(id), true);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& facade = Core();
    const auto player = facade.RetrieveProxy<IPlayerProxy>(Quillon::TypeKey::Of<IPlayerProxy>());
    const auto others = facade.RetrieveProxy<IAnotherPlayerProxy>(Quillon::TypeKey::Of<IAnotherPlayerProxy>());
    if (!player || !others) std::abort();
    Hold(*player, *others);

    const std::string text(reinterpret_cast<const char*>(data), size);
    using C = MessageCenterApiConfig;
    try {
        boost::json::error_code error;
        auto parsed = boost::json::parse(text, error);
        if (!error && parsed.is_object())
            facade.SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, parsed.as_object());
        for (const auto* call : {&C::GetMessages(), &C::SendMessage(), &C::SendGift(), &C::AskFor(),
                                 &C::HandleMessage(), &C::HandleMessages(), &C::IgnoreMessage(), &C::ReadMessage()})
            facade.SendNotice(Quillon::NoticeKey(call->ResponseNoticeKey()),
                              Engine::Http::HttpResponse::FromReply(text, 200, false));
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    if (const auto messages = player->GetMessages())
        for (const auto& [id, message] : *messages)
            if (message.Id != id) std::abort();
    // Keep the memory flat across runs.
    player->SetMessages(std::make_shared<Engine::Users::PlayerMessageMap>());
    for (const auto& id : others->GetKeys()) others->RemoveData(id);
    facade.RetrieveProxy<MessageListProxy>(Quillon::TypeKey::Of<MessageListProxy>())->PurgeList();
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
