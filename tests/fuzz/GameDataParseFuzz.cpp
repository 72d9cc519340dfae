// Arbitrary JSON as the game data of ParseGameData, with every catalogue installed (the round
// feature's module with its eight catalogue modules). Whatever the sections hold, each parse
// stores what it can and logs the rest; it must never crash, leak or raise to the sender.
//
//     fuzz_GameDataParseFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/GameDataParseFuzz Server/Data
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/BingoGame/BingoGameExtension.h"
#include "Project/Halls/API/HallListProxy.h"
#include "tests/fuzz/FuzzCore.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

FuzzSupport::FuzzFacade& Core() {
    return FuzzSupport::CoreWith<Project::BingoGame::BingoGameExtension>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    boost::json::error_code error;
    auto parsed = boost::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (error || !parsed.is_object()) return 0;

    auto& facade = Core();
    try {
        facade.SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, parsed.as_object());
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    auto halls = facade.RetrieveProxy<Project::Halls::HallListProxy>(
        Quillon::TypeKey::Of<Project::Halls::HallListProxy>());
    if (!halls) std::abort();
    // Keep the memory flat across runs: the catalogues (whose hall views only grow) and the log
    // start over.
    facade.RemoveExtension(Quillon::TypeKey::Of<Project::BingoGame::BingoGameExtension>());
    facade.InstallExtension(Quillon::TypeKey::Of<Project::BingoGame::BingoGameExtension>(),
                            std::make_shared<Project::BingoGame::BingoGameExtension>());
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
