// What the collections and bonus modules install, in order, and that removing them undoes it.
#include "Framework/Quillon.h"
#include "Project/Bonus/BonusExtension.h"
#include "Project/Collections/CollectionsExtension.h"
#include "Support/CensusMatchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace BonusModuleTest {

// Installs one extension at a time on a bare facade and compares what it registered with an exact
// list. InstallAndRemove takes a census before, during and after: the middle one becomes the
// Installed lists the tests check, and the last must equal the first, which shows that removal
// leaves nothing behind. The lists are ordered, so a changed install or bind order fails as surely
// as a lost entry.
class ModuleFacade : public Quillon::Patterns::Facade {};

// A census flattened to names, so that a mismatch prints as readable text.
struct Installed {
    std::vector<std::string> proxies;
    std::vector<std::string> commands;  // "Key: Command", in key order, each key's in bind order
};

// Returns what the extension registers, having checked that removing it restores the facade. That
// check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
template <class TExtension>
Installed InstallAndRemove() {
    auto facade = Quillon::Patterns::Facade::NewCore<ModuleFacade>();
    const auto before = facade->TakeCensus();
    facade->InstallExtension(std::make_shared<TExtension>());
    const auto census = facade->TakeCensus();
    facade->RemoveExtension<TExtension>();
    EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
    // Both tests create a core of this same facade type, so each removes its own before the next
    // asks for a new one.
    Quillon::Patterns::Facade::RemoveCore<ModuleFacade>();
    Installed installed;
    // The starting census is not subtracted, so anything the bare facade already held would show
    // up in these lists.
    for (const auto& proxy : census.proxies) installed.proxies.push_back(proxy.Name());
    // Gives one row per command, not per key: a key with two commands yields two rows, in the
    // order they were bound.
    for (const auto& key : census.commands)
        for (const auto& type : key.types)
            installed.commands.push_back(key.key.ToString() + ": " + type.Name());
    return installed;
}

// The order covers both levels: the keys as the census lists them, and the list's initialising
// ahead of its parsing.
TEST(BonusModuleTest, TheCollectionsModuleAddsItsTwoListsThenItsFourCommands) {
    const auto installed = InstallAndRemove<Project::Collections::CollectionsExtension>();
    EXPECT_EQ(installed.proxies,
              (std::vector<std::string>{"ICollectionListProxy", "CollectionAssetGroupConfigProxy"}));
    EXPECT_EQ(installed.commands,
              (std::vector<std::string>{"ApplicationNoticeKey.Initialize: InitializeCollectionListCommand",
                                        "ApplicationNoticeKey.ParseGameData: ParseCollectionsCommand",
                                        "ProjectCollectionsNoticeKey.GetCollectionSegmentEpisodeProgress: "
                                        "ProjectGetSegmentEpisodesPlayerProgressCommand",
                                        "ProjectCollectionsNoticeKey.GetCollectionEpisodeProgress: "
                                        "ProjectGetEpisodePlayerProgressCommand"}));
}

// Fourteen rows: four requests, four responses, two tick commands, one initialiser and three
// parsers. The daily update must stay ahead of the hourly one under EverySecond, since the
// countdown tests expect the notices in that order.
TEST(BonusModuleTest, TheBonusModuleAddsItsServiceAndListsThenItsFourteenCommands) {
    const auto installed = InstallAndRemove<Project::Bonus::BonusExtension>();
    EXPECT_EQ(installed.proxies,
              (std::vector<std::string>{"BonusApiService", "ReturnBonusProxy", "WheelSectorListProxy"}));
    EXPECT_EQ(installed.commands,
              (std::vector<std::string>{"CollectDailyBonusRequest: CollectDailyBonusRequestCommand",
                                        "CollectDailyWheelRequest: CollectDailyWheelRequestCommand",
                                        "CollectHourlyBonusRequest: CollectHourlyBonusRequestCommand",
                                        "OpenChestRequest: OpenChestRequestCommand",
                                        "CollectDailyBonusResponse: CollectDailyBonusResponseCommand",
                                        "CollectDailyWheelResponse: CollectDailyWheelResponseCommand",
                                        "CollectHourlyBonusResponse: CollectHourlyBonusResponseCommand",
                                        "OpenChestResponse: OpenChestResponseCommand",
                                        "TimeNoticeKey.EverySecond: UpdateDailyBonusCommand",
                                        "TimeNoticeKey.EverySecond: UpdateHourlyBonusCommand",
                                        "ApplicationNoticeKey.Initialize: InitializeWheelSectorListCommand",
                                        "ApplicationNoticeKey.ParseGameData: ParseWheelsCommand",
                                        "ApplicationNoticeKey.ParseGameData: ParseReturnBonusCommand",
                                        "ApplicationNoticeKey.ParseGameData: ParseGiftDescriptionsCommand"}));
}

}  // namespace BonusModuleTest
