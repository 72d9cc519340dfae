// Arbitrary JSON bodies as round-server replies, into each reply command, over a round model that
// holds cards and polls. Whatever a reply holds, the commands apply what they can and log the rest;
// they must never crash, leak or raise to the sender.
//
//     fuzz_BrokerReplyFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/BrokerReplyFuzz
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/Broker/API/BrokerApiConfig.h"
#include "tests/fuzz/FuzzCore.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using Project::BingoGame::RoomStateProxy;

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::BingoGame::BingoGameExtension>();
}

// Two cards of 25 cells, one with a booster on every cell kind the daub reply acts on.
void HoldCards(RoomStateProxy& model) {
    for (std::int64_t id : {std::int64_t{7}, std::int64_t{8'589'934'597}}) {
        Project::BingoGame::CardData card;
        card.Id = id;
        card.Cells = std::make_shared<std::vector<Project::BingoGame::CellData>>(25);
        for (std::size_t i = 0; i < 25; ++i)
            (*card.Cells)[i].Booster = static_cast<Project::BingoGame::BoosterType>(i % 11);
        model.SetCard(id, card);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::json::error_code error;
    auto parsed = boost::json::parse(text, error);
    if (error || !parsed.is_object()) return 0;

    auto& facade = Core();
    for (const auto* call : Project::Broker::BrokerApiConfig::All()) {
        auto model = facade.RetrieveProxy<RoomStateProxy>(Quillon::TypeKey::Of<RoomStateProxy>());
        if (!model) std::abort();
        model->Reset();
        HoldCards(*model);
        model->SetUpdatable(true);
        try {
            facade.SendNotice(Quillon::NoticeKey(call->ResponseNoticeKey()),
                              Engine::Http::HttpResponse::FromReply(std::string(text), 200, false));
        } catch (...) {
            std::abort();  // a failure reached the sender
        }
    }
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
