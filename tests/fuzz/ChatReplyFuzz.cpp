// Arbitrary bytes as the replies of the chat server's eight calls, on one facade with the chat and
// the game's users installed. The message lines and the ignore list are other players' text: a
// reply keeps the lines it can read and logs the rest, and must never crash, leak or raise to the
// sender; the lines stay in id order, one per id.
//
//     fuzz_ChatReplyFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/ChatReplyFuzz
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Users/API/IAnotherPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/Chat/API/ChatApiConfig.h"
#include "Project/Chat/API/IChatProxies.h"
#include "Project/Chat/ChatExtension.h"
#include "Project/Users/ProjectUsersExtension.h"
#include "tests/fuzz/FuzzCore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::Users::ProjectUsersExtension, Project::Chat::ChatExtension>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Project::Chat;
    auto& facade = Core();
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        for (const auto* call : ChatApiConfig::All())
            facade.SendNotice(Quillon::NoticeKey(call->ResponseNoticeKey()),
                              Engine::Http::HttpResponse::FromReply(text, 200, false));
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    const auto chat = facade.RetrieveProxy<IChatProxy>(Quillon::TypeKey::Of<IChatProxy>());
    const auto others =
        facade.RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
    if (!chat || !others) std::abort();
    const auto lines = chat->GetData();
    if (lines.size() != chat->Count()) std::abort();
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i - 1].Id >= lines[i].Id) std::abort();
    // Keep the memory flat across runs.
    for (const auto& line : lines) chat->RemoveMessage(line.Id);
    for (const auto& id : others->GetKeys()) others->RemoveData(id);
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
