// The order in which the game's commands run on the two start-up notices that many features
// share: commands of one key run in bind order, and the install order of the features fixes it.
#include "Engine/App/API/ApplicationNoticeKey.h"
#include "Engine/Utils/API/AsyncCall.h"
#include "Engine/Utils/API/Log.h"
#include "Engine/Utils/API/TimerUtil.h"
#include "Platform/Console/Console.h"
#include "Platform/Storage/Folders.h"
#include "Project/ProjectFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The game's facade, noting every command bound and unbound while its features install.
class BindRecordingFacade : public Project::ProjectFacade {
public:
    // Pairs of key and full command type name, in bind order. Static, so BoundTo can read it
    // without a facade; it also outlives each facade and has to be cleared between tests.
    static inline std::vector<std::pair<Quillon::NoticeKey, std::string>> bound;

    // Dropping the entry means that a command unbound and bound again moves to the end of the
    // list.
    void UnbindCommand(const Quillon::NoticeKey& key, const Quillon::TypeKey& commandType) override {
        std::erase_if(bound, [&](const auto& entry) {
            return entry.first == key && entry.second == commandType.Name();
        });
        ProjectFacade::UnbindCommand(key, commandType);
    }

protected:
    void DoBindCommand(const Quillon::NoticeKey& key, const Quillon::CommandType& commandType,
                       const std::optional<Quillon::Interfaces::CommandRequirement>& requirement) override {
        // A command already bound to the key keeps its first place: binding A, B and then A again
        // leaves A, B.
        const auto known = std::find(bound.begin(), bound.end(), std::make_pair(key, commandType.Name()));
        if (known == bound.end()) bound.emplace_back(key, commandType.Name());
        ProjectFacade::DoBindCommand(key, commandType, requirement);
    }
};

// The commands bound to `key` now, in bind order, without their namespaces.
std::vector<std::string> BoundTo(const Quillon::NoticeKey& key) {
    std::vector<std::string> names;
    // Cuts the name after its last "::", so "A::B::RunCommand" becomes "RunCommand"; a name
    // without "::" is kept whole.
    for (const auto& [at, name] : BindRecordingFacade::bound)
        if (at == key)
            names.push_back(name.substr(name.rfind("::") == std::string::npos ? 0 : name.rfind("::") + 2));
    return names;
}

class CommandOrderTest : public ::testing::Test {
protected:
    // These utilities keep state outside the facade, so they are reset before a test as well as
    // after it.
    void SetUp() override {
        Platform::Console::Reset();
        Engine::Utils::Log::ResetForTests();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        BindRecordingFacade::bound.clear();
    }
    // The facade goes first, so that whatever its removal does to the list or the timers is wiped
    // by the resets that follow.
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<BindRecordingFacade>();
        BindRecordingFacade::bound.clear();
        Engine::Utils::TimerUtil::ResetForTests();
        Engine::Utils::AsyncCall::ResetForTests();
        Engine::Utils::Log::ResetForTests();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folders are in
    // place for the facade's whole life.
    Platform::Storage::TemporaryFolderRoots folders;
};

TEST_F(CommandOrderTest, TheInitialisationAndGameDataCommandsRunInInstallOrder) {
    using Engine::App::ApplicationNoticeKey;
    struct Case {
        ApplicationNoticeKey key;
        std::vector<std::string> commands;
    };
    // The lists are compared whole and in order, so a feature that adds, drops or moves a command
    // on either key needs a change here.
    const Case cases[] = {
        {ApplicationNoticeKey::Initialize,
         {"InitializeProjectSettingsCommand", "InitializeMobilePlatformCommand",
          "InitializeProjectPlayerCommand", "InitializePromoListCommand", "InitializeQuestListCommand",
          "InitializeAchievementListCommand", "InitializeBrokerListCommand", "InitializeHallListCommand",
          "InitializeRoomListCommand", "InitializeRankListCommand", "InitializeBoosterListCommand",
          "InitializeCollectionListCommand", "InitializeItemListCommand", "InitializeLevelListCommand",
          "InitializeMessageListCommand", "InitializeWheelSectorListCommand", "InitializeTierListCommand",
          "InitializeProductListCommand"}},
        {ApplicationNoticeKey::ParseGameData,
         {"ParsePromosCommand", "ParseQuestsCommand", "ParseAchievementsCommand", "ParseBrokersCommand",
          "ParseHallsCommand", "ParseRoomsCommand", "ParseRanksCommand", "ParseBoostersCommand",
          "ParseCollectionsCommand", "ParseItemsCommand", "ParseLevelsCommand", "ParseMessagesCommand",
          "ParseWheelsCommand", "ParseReturnBonusCommand", "ParseGiftDescriptionsCommand"}},
    };
    // The features install while the core is created, so the bindings are already recorded when
    // this returns. The test sends neither notice; it reads the order from the bindings alone.
    const auto facade = Quillon::Patterns::Facade::NewCore<BindRecordingFacade>();
    ASSERT_TRUE(facade);
    for (const Case& c : cases) {
        const Quillon::NoticeKey key(c.key);
        SCOPED_TRACE(key.ToString());
        EXPECT_EQ(BoundTo(key), c.commands);
    }
}

}  // namespace
