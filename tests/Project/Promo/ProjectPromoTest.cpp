// The game's promotion layer: its table, its rows on top of the engine's, what install and removal
// leave behind, and the game's custom rules, one table per rule.
#include "Engine/LocalStorage/API/StorageSlots.h"
#include "Engine/Promo/API/PromoListProxy.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/Promo/API/PromoProxy.h"
#include "Engine/Settings/API/SettingsProxies.h"
#include "Engine/UI/API/UINoticeKey.h"
#include "Engine/Utils/LogTestSupport.h"
#include "Framework/Quillon.h"
#include "Platform/Storage/Preferences.h"
#include "Project/Promo/API/ProjectPromoNoticeKeys.h"
#include "Project/Promo/API/PromoConfig.h"
#include "Project/Promo/ProjectPromoExtension.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/GameUI/API/UICatalogues.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Support/CensusMatchers.h"
#include "Support/LogLines.h"
#include "Support/Retrieve.h"

#include <boost/json.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::Promo::PromoCondition;
using Engine::Promo::PromoConfigBase;
using Engine::Promo::PromoData;
using Engine::Promo::PromoNoticeKey;
using Project::Promo::ProjectPromoNoticeKey;
using Project::Promo::PromoConfig;
using Quillon::NoticeKey;

class PromoFacade : public Quillon::Patterns::Facade {};

TEST(PromoConfigTest, TheTableHoldsTheFifteenRowsInOrderWithTheirComponentsAndShowKeys) {
    using Project::UI::PopupConfig;
    struct Row {
        const char* code;
        const Engine::UI::UIComponentConfigBase* component;
        NoticeKey show;
    };
    const NoticeKey engineShow(PromoNoticeKey::ShowPromo);
    const Row rows[] = {
        {"community", nullptr, NoticeKey(ProjectPromoNoticeKey::ShowCommunityPromo)},
        {"like", &PopupConfig::LikeUsPromo(), engineShow},
        {"new_quests_available", &PopupConfig::NewQuestsPromo(), engineShow},
        {"more_games", &PopupConfig::MoreGamesPromo(), engineShow},
        {"play_mobile", &PopupConfig::PlayMobilePromo(), engineShow},
        {"buy_boosters", &PopupConfig::BuyBoostersPromo(), engineShow},
        {"return", &PopupConfig::ReturnPromo(), engineShow},
        {"first_time_buyer_special", &Project::UI::TabbedPopupConfig::Shop(),
         NoticeKey(ProjectPromoNoticeKey::ShowFirstTimeBuyerPromo)},
        {"rewards_collect_first_buy", &PopupConfig::HotDealPromo(), NoticeKey(ProjectPromoNoticeKey::ShowHotDealPromo)},
        {"exclusive_starter_pack", &PopupConfig::StarterPackPromo(), engineShow},
        {"limited_time_bundle", &PopupConfig::LimitedTimeBundlePromo(), engineShow},
        {"rate_us", &PopupConfig::RateUsPromo(), NoticeKey(ProjectPromoNoticeKey::ShowRateUsPromo)},
        {"hump_day_sale", &PopupConfig::HumpDaySalePromo(), engineShow},
        {"boosters_super_pack", &PopupConfig::BoostersSuperPackPromo(), engineShow},
        {"get_boosters", &PopupConfig::GetBoostersPromo(), engineShow},
    };
    auto map = PromoConfig::GetMap();
    ASSERT_EQ(map.size(), std::size(rows));
    std::size_t i = 0;
    for (const auto& [code, row] : map) {
        SCOPED_TRACE(code);
        EXPECT_EQ(code, rows[i].code);
        EXPECT_EQ(row->Code(), rows[i].code);
        EXPECT_EQ(row->Component(), rows[i].component);
        EXPECT_EQ(row->ShowNoticeKey(), rows[i].show);
        ++i;
    }
    EXPECT_EQ(*map.Find("rate_us"), &PromoConfig::RateUsPromo());
    map.erase("rate_us");  // a copy
    EXPECT_EQ(PromoConfig::GetMap().size(), 15u);

    EXPECT_EQ(NoticeKey(ProjectPromoNoticeKey::ShowRateUsPromo).ToString(), "ProjectPromoNoticeKey.ShowRateUsPromo");
    EXPECT_EQ(static_cast<int>(Project::Promo::PromoCompleteNoticeKey::GetBoostersPromoComplete), 10);
    EXPECT_EQ(static_cast<int>(Project::Promo::GetBoostersPromoNoticeKey::BoostersUpdated), 3);
    EXPECT_STREQ(Project::Promo::ProjectPromoPlaceToShow::PurchaseDismissed, "purchase_dismissed");
    EXPECT_STREQ(Project::Promo::ProjectPromoName::HotDeal, "rewards_collect_first_buy");
}

class ProjectPromoTest : public LogTesting::LogFixture {
public:
    void SetUp() override {
        LogFixture::SetUp();
        sink = InjectRecorder();
        Engine::LocalStorage::PreferencesSlot::Set(preferences);
        facade = Quillon::Patterns::Facade::NewCore<PromoFacade>();
        facade->RegisterProxy<Engine::Users::IPlayerProxy>(player);
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::Settings::VersionSettingsProxy>(), versions);
        versions->SetCurrent(Engine::Settings::Version(1, 4, 2));
        before = facade->TakeCensus();
        facade->InstallExtension(std::make_shared<Project::Promo::ProjectPromoExtension>());
        list = TestSupport::Retrieve<Engine::Promo::PromoListProxy, Engine::Promo::IPromoListProxy>(*facade);
    }
    void TearDown() override {
        Quillon::Patterns::Facade::RemoveCore<PromoFacade>();
        Engine::LocalStorage::PreferencesSlot::Reset();
        LogFixture::TearDown();
    }
    // The game's answer for the promotion.
    bool Custom(const std::string& code, const std::string& settings = {}) {
        PromoData promo;
        promo.Code = code;
        if (!settings.empty())
            promo.CustomSettings = std::make_shared<const boost::json::object>(boost::json::parse(settings).as_object());
        auto question = std::make_shared<Engine::Promo::PromoCustomConditionNotice>();
        question->Data = promo;
        facade->SendNotice(PromoNoticeKey::CheckCustomConditionPromo, question);
        return question->CustomCondition;
    }
    std::vector<std::string> Lines() { return LogTesting::KeptLines(*sink); }

    std::shared_ptr<LogTesting::RecordingLogger> sink;
    std::shared_ptr<Platform::Storage::FakePreferences> preferences = std::make_shared<Platform::Storage::FakePreferences>();
    std::shared_ptr<PromoFacade> facade;
    std::shared_ptr<Project::Users::ProjectPlayerProxy> player = std::make_shared<Project::Users::ProjectPlayerProxy>();
    std::shared_ptr<Engine::Settings::VersionSettingsProxy> versions =
        std::make_shared<Engine::Settings::VersionSettingsProxy>();
    std::shared_ptr<Engine::Promo::PromoListProxy> list;
    Quillon::FacadeCensus before;
};

TEST_F(ProjectPromoTest, TheEngineRowsComeFirstThenTheGamesAndRemovalLeavesNothing) {
    const auto census = facade->TakeCensus();
    auto bound = [&](const NoticeKey& key) {
        std::vector<std::string> names;
        for (const auto& entry : census.commands)
            if (entry.key == key)
                for (const auto& type : entry.types) names.push_back(type.Name());
        return names;
    };
    EXPECT_EQ(bound(PromoNoticeKey::CheckPromoConditions),
              (std::vector<std::string>{
                  "CheckActiveIntervalCommand", "CheckAudienceConditionCommand", "CheckCompatibilityConditionCommand",
                  "CheckCompleteCountConditionCommand", "CheckCompleteFrequencyConditionCommand",
                  "CheckCustomConditionCommand", "CheckDaysAfterInstallConditionCommand",
                  "CheckDontShowAgainConditionCommand", "CheckShowFrequencyConditionCommand",
                  "CheckLevelConditionCommand", "CheckPeriodConditionCommand", "CheckPlaceToShowConditionCommand",
                  "CheckWeekdaysConditionCommand"}));
    EXPECT_EQ(bound(PromoNoticeKey::CheckCustomConditionPromo),
              std::vector<std::string>{"CheckCustomConditionPromoCommand"});
    EXPECT_EQ(bound(NoticeKey("PromoShownRequest")), std::vector<std::string>{"PromoShownRequestCommand"});
    // The model answers with the game's rows.
    const auto model = TestSupport::Retrieve<Engine::Promo::PromoProxy, Engine::Promo::IPromoProxy>(*facade);
    EXPECT_EQ(model->GetPromoConfig("rate_us"), &PromoConfig::RateUsPromo());
    EXPECT_EQ(model->GetPromoConfig("unknown"), nullptr);

    // The game's twelve rows, in order, all bound.
    std::vector<std::string> rows;
    for (const auto& row : Project::Promo::ProjectPromoBindings())
        rows.push_back(row.KeyText() + " = " + row.command);
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "CollectReturnPromoAwardRequest = PromoReturnRequestCommand",
                        "CollectHotDealAwardRequest = CollectHotDealAwardRequestCommand",
                        "CollectReturnPromoAwardResponse = PromoReturnResponseCommand",
                        "CollectHotDealAwardResponse = CollectHotDealAwardResponseCommand",
                        "PromoNoticeKey.CompleteActivePromos = PromosCompleteCommand",
                        "PromoNoticeKey.CompleteIfActivePromo = CompleteIfActivePromoCommand",
                        "PromoNoticeKey.CheckCustomConditionPromo = CheckCustomConditionPromoCommand",
                        "ProjectPromoNoticeKey.ShowFirstTimeBuyerPromo = ShowFirstTimeBuyerPromoCommand",
                        "ProjectPromoNoticeKey.ShowHotDealPromo = ShowHotDealCommand",
                        "ProjectPromoNoticeKey.ShowHotDealCompletedPromo = ShowHotDealCompletedCommand",
                        "ProjectPromoNoticeKey.ShowCommunityPromo = ShowCommunityCommand",
                        "ProjectPromoNoticeKey.ShowRateUsPromo = ShowRateUsPromoCommand"}));

    facade->RemoveExtension(Quillon::TypeKey::Of<Project::Promo::ProjectPromoExtension>());
    EXPECT_THAT(facade->TakeCensus(), CensusSupport::CensusEquals(before));
}

TEST_F(ProjectPromoTest, ReturnFollowsThePlayersFlag) {
    EXPECT_FALSE(Custom("return"));
    player->SetNeedShowReturnPromo(true);
    EXPECT_TRUE(Custom("return"));
}

TEST_F(ProjectPromoTest, FirstTimeBuyerAndBuyBoostersCompareWithTheirSettings) {
    struct Case {
        const char* code;
        const char* settings;
        int count;  // bingos, or boosters
        bool passes;
    };
    const Case cases[] = {
        {"first_time_buyer_special", R"({"minBingoCount":5})", 5, true},
        {"first_time_buyer_special", R"({"minBingoCount":5})", 4, false},
        {"first_time_buyer_special", R"({"minBingoCount":"5"})", 4, false},
        {"first_time_buyer_special", R"({"other":1})", 0, true},
        {"first_time_buyer_special", "", 0, true},
        {"buy_boosters", R"({"maxBoostersCount":10})", 9, true},
        {"buy_boosters", R"({"maxBoostersCount":10})", 10, false},
        {"buy_boosters", "", 100, true},
        {"buy_boosters", R"({"maxBoostersCount":"many"})", 100, true},  // not a number: as without the key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.settings + " " + std::to_string(c.count));
        player->SetBingoCount(c.count);
        auto boosters = std::make_shared<Project::Users::BoosterMap>();
        (*boosters)["double_daub"] = Project::Users::PlayerBoosterData{1, "double_daub", c.count};
        player->SetBoosters(boosters);
        EXPECT_EQ(Custom(c.code, c.settings), c.passes);
    }
}

// The quests the quest feature allows now, for the new quests rule.
std::vector<std::int32_t> allowed;
class AllowQuestsCommand : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        for (const std::int32_t id : allowed) {
            Project::Quests::QuestData quest;
            quest.Id = id;
            query->AllowedList.push_back(quest);
        }
    }
};

TEST_F(ProjectPromoTest, NewQuestsNeedsAnAllowedQuestNeverTakenOrExpiredUnawarded) {
    facade->BindCommand<AllowQuestsCommand>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
    auto record = [](std::int32_t id, bool awarded, bool expired) {
        Project::Users::ProjectPlayerQuestData quest;
        quest.QuestId = id;
        quest.Awarded = awarded;
        quest.Expired = expired;
        return quest;
    };
    struct Case {
        const char* name;
        std::vector<std::int32_t> allowed;
        std::vector<Project::Users::ProjectPlayerQuestData> records;
        bool passes;
    };
    const Case cases[] = {
        {"none allowed", {}, {}, false},
        {"one never taken", {1}, {}, true},
        {"only awarded", {1, 2}, {record(1, true, false), record(2, true, true)}, false},
        {"running or done, not awarded", {1}, {record(1, false, false)}, false},
        {"expired and unawarded", {1, 2}, {record(1, true, false), record(2, false, true)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        allowed = c.allowed;
        auto quests = std::make_shared<Project::Users::QuestMap>();
        for (const auto& quest : c.records) (*quests)[quest.QuestId] = quest;
        player->SetQuests(quests);
        EXPECT_EQ(Custom("new_quests_available"), c.passes);
    }
}

TEST_F(ProjectPromoTest, RateUsPassesOncePerClientVersion) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool passes;
    };
    const Case cases[] = {
        {"a fresh install", std::nullopt, true},
        {"rated in this version", "1.4.2", false},
        {"rated in an older one", "1.4.1", true},
        {"not a version", "garbage", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        preferences->DeleteAll();
        if (c.stored) preferences->SetString(Project::Promo::kRateUsLatestVersion, *c.stored);
        EXPECT_EQ(Custom("rate_us"), c.passes);
    }
    EXPECT_EQ(TestSupport::CountLines(Lines(), "garbage", "W"), 1u);
}

TEST_F(ProjectPromoTest, EveryOtherCodePasses) {
    for (const char* code : {"like", "more_games", "community", "whatever"}) EXPECT_TRUE(Custom(code)) << code;
}

TEST_F(ProjectPromoTest, TheFullCheckAsksTheGamesRule) {
    PromoData promo;
    promo.Code = "return";
    list->SetData("return", promo);
    auto query = std::make_shared<Engine::Promo::PromoConditionNotice>();
    query->PromoCode = "return";
    query->CheckConditionsMask = PromoCondition::Custom;
    facade->SendNotice(PromoNoticeKey::CheckPromoConditions, query);
    EXPECT_EQ(query->ConditionsMask, 0);
    player->SetNeedShowReturnPromo(true);
    query->ConditionsMask = 0;
    facade->SendNotice(PromoNoticeKey::CheckPromoConditions, query);
    EXPECT_EQ(query->ConditionsMask, PromoCondition::Custom);
}

}  // namespace
