// Arbitrary JSON as the quest and achievement sections of the game data and as the bodies of the
// quests' six replies and the achievements' two, over a player who holds quests and counters.
// Whatever they hold, the parses and replies keep what they can and log the rest; they must never
// crash, leak or raise to the sender.
//
//     fuzz_QuestReplyFuzz -max_total_time=300 CORPUS tests/fuzz/corpus/QuestReplyFuzz
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Http/API/HttpResponse.h"
#include "Engine/Users/API/IPlayerProxy.h"
#include "Engine/Utils/API/Log.h"
#include "Framework/Quillon.h"
#include "Platform/Console/Console.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Achievements/API/AchievementsApiConfig.h"
#include "Project/Achievements/Impl/Controller/AchievementCommands.h"
#include "Project/Quests/API/QuestListProxy.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestsApiConfig.h"
#include "Project/Quests/Impl/Controller/QuestCommands.h"
#include "Project/Quests/Impl/Model/QuestsApiService.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "tests/fuzz/FuzzCore.h"

#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using namespace Project::Quests;
using namespace Project::Achievements;

using FuzzSupport::FuzzFacade;

// Stores a default-built T under T's own type key, so it fits only proxies that are looked up by
// their concrete type.
template <class T>
void Register(FuzzFacade& facade) {
    facade.RegisterProxy(Quillon::TypeKey::Of<T>(), std::make_shared<T>());
}

// Wires the quest and achievement proxies and commands by hand instead of installing extensions
// through CoreWith. The static lambda runs on the first call only. Later inputs get the same
// facade, so whatever one input leaves in a proxy is still there for the next unless it is
// replaced or purged.
FuzzFacade& Core() {
    static const auto facade = [] {
        auto core = Quillon::Patterns::Facade::GetOrNewCore<FuzzFacade>();
        Register<QuestListProxy>(*core);
        Register<AchievementListProxy>(*core);
        Register<QuestsApiService>(*core);
        // Registered directly because the key is the interface while the object is the concrete
        // proxy, and Register would use one type for both. The lookup in the entry point has to
        // use this same interface key.
        core->RegisterProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>(),
                            std::make_shared<Project::Users::ProjectPlayerProxy>());
        using Engine::App::ApplicationNoticeKey;
        // Both parse commands listen to one notice, so a single game data object exercises the
        // quest and the achievement sections.
        core->BindCommand<ParseQuestsCommand>(ApplicationNoticeKey::ParseGameData);
        core->BindCommand<ParseAchievementsCommand>(ApplicationNoticeKey::ParseGameData);
        core->BindCommand<ParseQuestsCommand>(QuestNoticeKey::ParseQuests);
        using Q = QuestsApiConfig;
        // Each reply command is bound to the key its call's config gives. The entry point takes
        // the keys from the same configs, so a new call needs a binding here and an entry in the
        // loops there.
        core->BindCommand<LoadQuestsResponseCommand>(Q::LoadQuests().ResponseNoticeKey());
        core->BindCommand<StartQuestsResponseCommand>(Q::StartQuests().ResponseNoticeKey());
        core->BindCommand<CheckExpireQuestsResponseCommand>(Q::CheckExpireQuests().ResponseNoticeKey());
        core->BindCommand<CollectQuestsRewardResponseCommand>(Q::CollectQuestsReward().ResponseNoticeKey());
        core->BindCommand<ShowQuestsResponseCommand>(Q::ShowQuests().ResponseNoticeKey());
        core->BindCommand<SaveUserQuestsResponseCommand>(Q::SaveUserQuests().ResponseNoticeKey());
        using A = AchievementsApiConfig;
        core->BindCommand<GetNewAchievementsResponseCommand>(A::GetNewAchievements().ResponseNoticeKey());
        core->BindCommand<CollectAchievementAwardResponseCommand>(
            A::CollectAchievementAward().ResponseNoticeKey());
        return core;
    }();
    return *facade;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    boost::json::error_code error;
    // The error_code overload reports malformed text through error instead of throwing. Valid JSON
    // that is not an object, such as [7], is dropped too, since as_object below needs an object.
    auto parsed = boost::json::parse(text, error);
    if (error || !parsed.is_object()) return 0;

    auto& facade = Core();
    auto player = facade.RetrieveProxy<Project::Users::ProjectPlayerProxy>(
        Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    if (!player) std::abort();
    // Fresh containers for each input: quest 7 is stored under its own id, so a reply naming 7
    // meets a held quest and other ids meet none. Edits made by an earlier input are discarded
    // here.
    auto held = std::make_shared<Project::Users::QuestMap>();
    (*held)[7].QuestId = 7;
    player->SetQuests(held);
    player->SetCompletedQuests(std::make_shared<Project::Users::CompletedQuestList>(1, 7));
    try {
        // Sent before the replies, so they run against whatever catalogue this same input
        // produced.
        facade.SendNotice(Engine::App::ApplicationNoticeKey::ParseGameData, parsed.as_object());
        // The whole text is the body of every reply, each with status 200. The replies share one
        // player, so a later one sees what an earlier one changed.
        for (const auto* call :
             {&QuestsApiConfig::LoadQuests(), &QuestsApiConfig::StartQuests(),
              &QuestsApiConfig::CheckExpireQuests(), &QuestsApiConfig::CollectQuestsReward(),
              &QuestsApiConfig::ShowQuests(), &QuestsApiConfig::SaveUserQuests()})
            facade.SendNotice(Quillon::NoticeKey(call->ResponseNoticeKey()),
                              Engine::Http::HttpResponse::FromReply(std::string(text), 200, false));
        for (const auto* call : {&AchievementsApiConfig::GetNewAchievements(),
                                 &AchievementsApiConfig::CollectAchievementAward()})
            facade.SendNotice(Quillon::NoticeKey(call->ResponseNoticeKey()),
                              Engine::Http::HttpResponse::FromReply(std::string(text), 200, false));
    } catch (...) {
        std::abort();  // a failure reached the sender
    }
    // Keep the memory flat across runs.
    facade.RetrieveProxy<QuestListProxy>(Quillon::TypeKey::Of<QuestListProxy>())->PurgeList();
    // The player's quests need no clearing here, because the next accepted input replaces them
    // before it sends anything.
    Engine::Utils::Log::Purge();
    Platform::Console::ClearRecorded();
    return 0;
}
