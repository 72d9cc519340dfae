// Arbitrary JSON into the player parse chain: the local player's pass and another user's pass,
// on one facade with the game's users feature installed. Whatever the reply holds, a pass either
// stores or logs and stores nothing; it must never crash, leak or raise to the sender.
//
//     fuzz_PlayerParseFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/PlayerParseFuzz
//     tests/Project/Users/fixtures
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Users/API/PlayerNotice.h"
#include "Engine/Users/API/PlayerNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/Users/ProjectUsersExtension.h"
#include "tests/fuzz/FuzzCore.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace Engine::Users;

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::Users::ProjectUsersExtension>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    boost::json::error_code error;
    auto parsed = boost::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (error || !parsed.is_object()) return 0;
    const auto raw = std::make_shared<const boost::json::object>(std::move(parsed.as_object()));

    auto& facade = Core();
    facade.SendNotice(PlayerNoticeKey::PrepareToParsePlayer, RawDictionary(raw));
    facade.SendNotice(AnotherPlayerNoticeKey::PrepareToParseAnotherPlayer,
                      RawAnotherPlayerDataNotice{raw, std::string("friend")});
    // The stored player must still be whole and readable.
    const auto player = facade.RetrieveProxy<IPlayerProxy>(Quillon::TypeKey::Of<IPlayerProxy>());
    if (!player || !player->GetData()) std::abort();

    // Keep the log's memory flat across runs.
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
