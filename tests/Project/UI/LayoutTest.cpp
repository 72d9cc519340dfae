// The game fits every screen: the lobby, the card choice, the game screen and every popup with a
// template of its own, laid out through the UI tree at four screen sizes (a desktop window, a
// large one, a phone held sideways and one held upright). Every button the player can press lies
// inside the screen and a click at its centre reaches that button; the panels of a scene do not
// cover each other unless the pair is listed below; no text is drawn under 11 pixels, and none
// breaks inside a word.
#include "Project/Achievements/API/AchievementData.h"
#include "Project/Achievements/API/AchievementListProxy.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/BingoGame/API/RoundAwardData.h"
#include "Project/Leaderboard/API/LeaderboardData.h"
#include "Platform/Time/DateTime.h"
#include "Support/CompetitionFakes.h"
#include "Project/Tournament/API/TournamentData.h"
#include "Engine/UI/API/SceneLayerConfig.h"
#include "Engine/Promo/API/PromoNotices.h"
#include "Engine/UI/API/UIConfigs.h"
#include "Project/Assets/API/ObjectTemplateAssetGroupConfigs.h"
#include "Project/BingoGame/API/RoomStateProxy.h"
#include "Platform/Screen/Renderer.h"
#include "Platform/UI/Core/CanvasScale.h"
#include "Project/UI/Popups/Promotions/PromotionsTestSupport.h"
#include "Project/UI/Popups/Shop/ShopTestSupport.h"
#include "Engine/Promo/API/PromoTimeLeftNotice.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Project/Assets/API/ObjectTemplateAssetConfigs.h"
#include "Project/Quests/API/QuestNoticeKey.h"
#include "Project/Quests/API/QuestNotices.h"
#include "Project/UI/API/PurchaseSuccess.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "ProjectUITestWorld.h"
#include "Project/Rewards/API/RewardsTabOrder.h"
#include "Project/Chat/API/ChatNoticeKeys.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Project/UI/Impl/View/Chat/ChatMessageData.h"
#include "Project/UI/Impl/View/Chat/ChatFullScreenViews.h"
#include "Engine/Facebook/API/FacebookNoticeKey.h"
#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"
#include "Project/Users/Impl/Model/ProjectAnotherPlayerProxy.h"
#include "Project/Users/Impl/Model/ProjectPlayerProxy.h"
#include "Project/Collections/API/CollectionProgressNotices.h"
#include "Project/Collections/API/ProjectCollectionsNoticeKey.h"
#include "Project/GameUI/API/SharedUINotices.h"
#include "Engine/Utils/API/TimeUtil.h"
#include "Engine/Http/API/HttpResponse.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

namespace LayoutTest {

using namespace ProjectUITest;
using Engine::UI::ScreenType;
using Platform::SceneObject;
using Platform::Scene::Rect;

struct ScreenCase {
    const char* name;
    int width, height;
    float dpi;
    ScreenType type;
};
const ScreenCase kScreens[] = {
    {"desktop 1280x720", 1280, 720, 96, ScreenType::Landscape},
    {"desktop 1920x1080", 1920, 1080, 96, ScreenType::Landscape},
    {"phone sideways 844x390", 844, 390, 460, ScreenType::LandscapeMobile},
    {"phone upright 390x844", 390, 844, 460, ScreenType::PortraitMobile},
};

// Every offer check passes.
class AllOffersActive : public Quillon::Patterns::CustomCommand<std::shared_ptr<Engine::Promo::PromoConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Engine::Promo::PromoConditionNotice>& query) override {
        query->ConditionsMask = query->CheckConditionsMask;
    }
};

// The shop at a tab, over a small catalogue; `firstTimeBuyer` answers the offer checks as active.
void ShowShop(Quillon::Patterns::Facade& f, const char* tab, bool firstTimeBuyer = false) {
    ShopTest::AddShopCatalogue(f);
    if (firstTimeBuyer) {
        ShopTest::AddTickets(f, "first_time_pack_1", "first_time_pack", 4.99f, 1000, 500);
        f.BindCommand<AllOffersActive>(Engine::Promo::PromoNoticeKey::CheckPromoConditions);
    }
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Shop().AsPopup(), tab});
}

// The success popup with its data (the billing feature binds its opener in the game).
void ShowSuccess(Quillon::Patterns::Facade& f, const Project::UI::PurchaseSuccessNotice& notice) {
    const auto key = Project::UI::PurchaseSuccessNoticeKey::ShowData;
    if (!f.IsCommandBound(key, Quillon::TypeKey::Of<Project::UI::PurchaseSuccessShowDataCommand>()))
        f.BindCommand<Project::UI::PurchaseSuccessShowDataCommand>(key);
    f.SendNotice(key, notice);
}

// A promotion popup over its fixture offer (the packs, a bonus, a gift).
void ShowPromo(Quillon::Patterns::Facade& f, const PopupConfig& config) {
    PromotionsTest::AddGetBoostersPacks(f);
    PromotionsTest::AddPack(f, "exclusive_starter_pack", 4.99f, 9.99f, 500, {{"single_daub", 5}, {"double_xp", 2}});
    PromotionsTest::AddPack(f, "limited_time_bundle_pack", 19.99f, 39.99f, 1500,
                            {{"gift_box", 2}, {"double_daub", 5}, {"double_xp", 3}, {"double_payout", 3}, {"instant_win", 1}});
    PromotionsTest::AddPromo(f, "return", R"({"reward": {"tickets": 1500, "double_xp": 3}})");
    const auto key = Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>();
    if (!f.HasProxy(key)) f.RegisterProxy(key, std::make_shared<Project::Users::ProjectPlayerProxy>());
    if (auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(key)) {
        auto own = std::make_shared<Project::Users::BoosterMap>();
        for (const char* code : {"single_daub", "gift_box", "double_daub", "double_xp", "double_payout", "instant_win"})
            (*own)[code] = Project::Users::PlayerBoosterData{0, code, 12345};
        player->SetBoosters(own);
    }
    f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&config));
    f.SendNotice(Engine::Promo::PromoNoticeKey::TimeLeftChanged,
                 Engine::Promo::PromoTimeLeftNotice{Platform::TimeSpan::FromSeconds(3599), "limited_time_bundle"});
}

// A connected player with three friends (one outside the game, one with today's gift sent) and a
// social network that answers at once.
class FriendsAtOnce : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override { SendNotice(Engine::Facebook::FacebookNoticeKey::FriendsReady); }
};
void HoldFriends(Quillon::Patterns::Facade& f) {
    if (!f.HasProxy(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>())) {
        f.RegisterProxy<Engine::Users::IPlayerProxy>(std::make_shared<Project::Users::ProjectPlayerProxy>());
        auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
        player->SetNetwork(std::string("fb"));
        player->SetSocialNetworkConnected(true);
    }
    if (f.HasProxy(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>())) return;
    f.RegisterProxy<Engine::Users::IAnotherPlayerProxy>(std::make_shared<Project::Users::ProjectAnotherPlayerProxy>());
    auto others =
        f.RetrieveProxy<Engine::Users::IAnotherPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IAnotherPlayerProxy>());
    const struct {
        const char* name;
        bool inApp, canGift;
    } friends[] = {{"Bartholomew-Maximilian", true, true}, {"Ingrid", false, true}, {"Wu", true, false}};
    int i = 0;
    for (const auto& one : friends) {
        const std::string id = std::to_string(++i) + "|fb";
        others->AddData(id, others->GetDataOrNew(id));
        others->SetExternalId(id, id);
        others->SetIsFriend(id, true);
        others->SetFirstName(id, std::string(one.name));
        others->SetIsApp(id, one.inApp);
        others->SetLevel(id, 1234);
        others->SetCanSendGift(id, one.canGift);
    }
    if (!f.IsCommandBound(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest, Quillon::TypeKey::Of<FriendsAtOnce>()))
        f.BindCommand<FriendsAtOnce>(Engine::Facebook::FacebookNoticeKey::GetFriendsRequest);
}

// Popups with a template of their own: one line each (how to show it, when it needs more than
// the popup notice).
struct PopupCase {
    const char* name;
    const char* view;  // the popup's object
    std::function<void(Quillon::Patterns::Facade&)> show;
    int frames = 20;  // frames (a tenth of a second each) to let it settle before the check
};
// The rewards popup with only `tab` queued, over an award of a few of everything.
void ShowRewardsAt(Quillon::Patterns::Facade& facade, Project::Rewards::RewardsTabOrder order, const char* tab) {
    const auto* popup = TabbedPopupConfig::Rewards().AsPopup();
    auto states = facade.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    Project::BingoGame::RoundAwardData award;
    award.Rating = 1234567;
    award.Credits = 1200;
    award.Items = std::make_shared<Project::BingoGame::BoosterAmounts>();
    award.Items->try_emplace(Project::BingoGame::BoosterType::SingleDaub, 2);
    award.Items->try_emplace(Project::BingoGame::BoosterType::LeaderboardStar, 1);
    award.StarTourneyBonus.Credits = 50;
    states->SetComponentState(popup, Project::Rewards::RewardsStateName::InitialParameters, award);
    auto achievements = std::make_shared<Project::Achievements::AchievementDataArray>(1);
    (*achievements)[0].Code = "bingo_bronze";
    (*achievements)[0].Field = "winBingo";
    states->SetComponentState(popup, Project::Rewards::RewardsStateName::NewAchievements, achievements);
    states->SetComponentStateQueue(popup, std::make_shared<Project::Rewards::RewardsTabQueue>(
                                              Project::Rewards::RewardsTabQueue{{order, tab}}));
    facade.SendNotice(UINoticeKey::ShowPopup, popup);
}
// An end reward popup over its stored result: a league place well down the standings (the share
// line and the rank text both show), or no place at all.
template <class TResult>
void ShowEndReward(Quillon::Patterns::Facade& f, const PopupConfig& popup, bool league) {
    TResult result;
    result.Place = 1234;
    result.TotalUsers = 98765;
    result.MinLeague.PercentUsers = 0.25;
    if (league) {
        result.League.Code = "silver";
        result.League.PercentUsers = 0.3;
        result.League.Award = {125000, 25};
    }
    f.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>())
        ->SetComponentState(popup.AsPopup(), std::any(result));
    f.SendNotice(UINoticeKey::ShowPopup, popup.AsPopup());
}
// The star tourney panel over 40 players with long names and scores, the player in silver.
void ShowStarTourneyPanel(Quillon::Patterns::Facade& f) {
    auto boards = std::make_shared<TestSupport::FakeLeaderboards>();
    auto board = std::make_shared<Project::Leaderboard::LeaderboardData>();
    board->StartDate = Platform::DateTime::UtcNow();
    board->Leagues.emplace();
    const char* codes[] = {"place1", "place2", "place3", "place4", "place5", "gold", "silver", "bronze", "other"};
    for (std::int32_t i = 0; i < 9; ++i) {
        Project::Leaderboard::LeaderboardLeagueData league;
        league.Code = codes[i];
        league.Limit = i < 5 ? i + 1 : (i - 3) * 1000;
        league.StartPlace = i < 5 ? i + 1 : (i - 4) * 1000 + 1;
        league.PercentUsers = 0.25;
        league.Award = {99999, 999};
        board->Leagues->push_back(league);
    }
    board->Users.emplace();
    board->FirstFiveUsers.emplace();
    for (std::int32_t p = 1; p <= 2000; ++p) {
        Project::Leaderboard::LeaderboardUserData user{"user" + std::to_string(p), p,
                                                      std::string(p <= 5 ? codes[p - 1] : p <= 1000 ? "gold" : "silver"),
                                                      99999 - p};
        if (p == 1500) board->CurrentUser = user;
        board->Users->push_back(user);
        if (p <= 5) board->FirstFiveUsers->push_back(user);
    }
    boards->active = board;
    f.RegisterProxy<Project::Leaderboard::ILeaderboardProxy>(boards);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::StarTourneyPanel().AsPopup());
}

// The support popup at `tab`; with `messages`, two of type "message" (a reward and a plain one),
// the first read and the content tab showing it.
void ShowSupport(Quillon::Patterns::Facade& f, const char* tab, bool messages) {
    const auto playerKey = Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>();
    if (!f.HasProxy(playerKey)) f.RegisterProxy(playerKey, std::make_shared<Project::Users::ProjectPlayerProxy>());
    auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(playerKey);
    auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
    if (messages) {
        for (int id : {1, 2}) {
            Engine::Users::PlayerMessageData message;
            message.Id = id;
            message.Type = "message";
            message.Read = id == 1;
            message.SendTime = 1767225600;
            message.TokensValues = std::make_shared<Engine::Users::TextMap>();
            if (id == 1) {
                message.TokenId = "messageReward";
                (*message.TokensValues)["amount"] = "100";
                (*message.TokensValues)["item"] = "Tickets";
            } else {
                (*message.TokensValues)["text"] =
                    "Dear player, the daily tournament ends an hour earlier on Sunday. Good luck!";
            }
            (*map)[id] = message;
        }
    }
    player->SetMessages(map);
    auto states = f.RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>());
    states->SetComponentState(&Project::UI::SupportTabConfig::SupportMessageContent(), "MessageId", std::int32_t{2});
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Support().AsPopup(), tab});
}
Engine::UI::SystemMessageData SampleMessage(Engine::UI::SystemMessageType type) {
    Engine::UI::SystemMessageData message;
    message.Type = type;
    message.TitleTerm = "Hmm";
    message.MessageTerm = "doubleWindowDescription";
    return message;
}
// Three quests with the longest title and descriptions, a reward of seven digits.
class ThreeQuestsAllowed : public Quillon::Patterns::CustomCommand<std::shared_ptr<Project::Quests::QuestConditionNotice>> {
public:
    void Execute(const std::shared_ptr<Project::Quests::QuestConditionNotice>& query) override {
        query->AllowedList.clear();
        for (const char* trigger : {"use_double_payout", "use_credit_reward", "collection_items"}) {
            Project::Quests::QuestData quest;
            quest.Id = static_cast<std::int32_t>(query->AllowedList.size() + 1);
            quest.TriggerType = trigger;
            quest.TriggerValue = 100;
            quest.Award = std::make_shared<const boost::json::object>(boost::json::object{{"credits", 1500000}});
            query->AllowedList.push_back(quest);
        }
    }
};
void ShowAvailableQuests(Quillon::Patterns::Facade& f) {
    f.BindCommand<ThreeQuestsAllowed>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
    f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::AvailableQuests()));
}
void ShowPatternsAt(Quillon::Patterns::Facade& f, const char* tab) {
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Patterns().AsPopup(), tab});
}
// The gift centre at `tab`, with the held friends' gifts and help requests waiting: a row of
// three ticket gifts, a booster gift and a help request (none with `gifts` false).
void ShowGiftCenter(Quillon::Patterns::Facade& f, const char* tab, bool gifts) {
    HoldFriends(f);
    auto player = f.RetrieveProxy<Engine::Users::IPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    auto map = std::make_shared<Engine::Users::PlayerMessageMap>();
    if (gifts) {
        const struct {
            const char *type, *from, *currency;
        } sent[] = {{"gift", "1|fb", "credits"}, {"gift", "2|fb", "credits"}, {"gift", "3|fb", "credits"},
                    {"gift", "2|fb", "boosters"}, {"help_request", "3|fb", "boosters"}};
        std::int32_t id = 0;
        for (const auto& one : sent) {
            Engine::Users::PlayerMessageData message;
            message.Id = ++id;
            message.Type = one.type;
            message.From = one.from;
            message.Actions = std::make_shared<Engine::Users::TextMap>();
            (*message.Actions)["currency"] = one.currency;
            (*map)[id] = message;
        }
    }
    player->SetMessages(map);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::GiftCenter().AsPopup(), tab});
}

// The profile's main tab with a long name and three past tournaments; the places request is
// answered at once, so the history rows show.
class AnswerProfilePlacesAtOnce final : public Quillon::Patterns::SimpleCommand {
public:
    void Execute() override {
        Engine::Http::HttpResponsePtr reply = Engine::Http::HttpResponse::FromReply("{}", 200, false);
        SendNotice(Quillon::NoticeKey(std::string("TournamentsUsersPlacesResponse")), reply);
    }
};
void ShowProfileMain(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    player->SetFirstName(std::string("Bartholomew-Maximilian"));
    player->SetBingoCount(1234);
    player->SetBoughtCardsCount(56789);
    Project::Users::ProjectPlayerTournamentInfo info;
    info.Places = {3, 14, 2, 7, 1, 0, 5, 32};
    info.History = std::make_shared<std::vector<Project::Users::ProjectPlayerTournamentHistory>>();
    const auto now = Platform::DateTime::UtcNow();
    for (const auto& [league, days, award] : {std::tuple{"gold", 14, R"({"credits": 250, "boosters": 2})"},
                                              std::tuple{"place1", 10, R"({"credits": 1000, "boosters": 10})"},
                                              std::tuple{"other", 20, "{}"}}) {
        Project::Users::ProjectPlayerTournamentHistory entry;
        entry.League = std::string(league);
        entry.DateEnd = now.AddDays(-days);
        entry.Award = std::make_shared<const boost::json::object>(boost::json::parse(award).as_object());
        info.History->push_back(entry);
    }
    player->SetTournamentInfo(info);
    f.BindCommand<AnswerProfilePlacesAtOnce>(Quillon::NoticeKey(std::string("TournamentsUsersPlacesRequest")));
    f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Main"});
}


// The offer popups with three products in each group and three more games banners.
void ShowOffers(Quillon::Patterns::Facade& f, const PopupConfig& config) {
    PromotionsTest::AddPromo(f, "more_games", R"({"banners": [{"banner": "moor_solitaire.png", "url": "https://a.example/"},
        {"banner": "moor_farm.png", "url": "https://b.example/"}, {"banner": "unknown.png", "url": ""}]})");
    const float prices[] = {4.99f, 9.99f, 19.99f};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        ShopTest::AddBoosters(f, "bsp_" + n, "boosters_super_pack", prices[i],
                              {{"double_daub", 10 * (i + 1)}, {"instant_win", 5 * (i + 1)}, {"single_daub", 1000}});
        PromotionsTest::AddPack(f, "hump_day_sale", prices[i], 2 * prices[i], 500 * (i + 1),
                                {{"double_daub", 3 * (i + 1)}, {"instant_win", 2 * (i + 1)}});
        auto pack = ShopTest::Catalogue(f)->GetData("hump_day_sale");
        pack->Code = "hds_" + n;
        ShopTest::Catalogue(f)->RemoveData("hump_day_sale");
        ShopTest::Catalogue(f)->SetData("hds_" + n, pack);
    }
    f.SendNotice(UINoticeKey::ShowPopup, config.AsPopup());
}
void ShowNewQuests(Quillon::Patterns::Facade& f) {
    f.BindCommand<ThreeQuestsAllowed>(Project::Quests::QuestNoticeKey::CheckQuestConditions);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::NewQuestsPromo().AsPopup());
}
// The active collection popup over the collections' answer for one of its three layouts: still
// collecting, completed with the award waiting, or completed and exchanged.
struct ActiveCollectionLayout {
    static inline bool completed = false, available = false;
};
class AnswerActiveCollection
    : public Quillon::Patterns::CustomCommand<Project::Collections::CollectionEpisodeProgressNotice> {
public:
    void Execute(const Project::Collections::CollectionEpisodeProgressNotice& query) override {
        const bool done = ActiveCollectionLayout::completed;
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
                   Project::Collections::CollectionEpisodeProgressResultNotice(
                       "meadow_episode1", Engine::Utils::TimeUtil::TotalSeconds(Platform::DateTime::UtcNow()) + 2 * 86400 + 16200, 123456, 12,
                       done, ActiveCollectionLayout::available, done ? 0xFFFFFF : 0b1011, done ? 24 : 3, 24, nullptr,
                       query.Config));
    }
};
void ShowActiveCollection(Quillon::Patterns::Facade& f, bool completed, bool available) {
    ActiveCollectionLayout::completed = completed;
    ActiveCollectionLayout::available = available;
    const auto key = Project::Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress;
    if (!f.IsCommandBound(key, Quillon::TypeKey::Of<AnswerActiveCollection>())) f.BindCommand<AnswerActiveCollection>(key);
    f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ActiveCollection().AsPopup());
}

// The profile's achievements tab over the served catalogue's shape: bingo at silver with its
// claim button, level done to gold (the completed mark), days at bronze with a booster reward.
void ShowProfileAchievements(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    const auto key = Quillon::TypeKey::Of<Project::Achievements::AchievementListProxy>();
    if (!f.HasProxy(key)) f.RegisterProxy(key, std::make_shared<Project::Achievements::AchievementListProxy>());
    auto catalogue = f.RetrieveProxy<Project::Achievements::AchievementListProxy>(key);
    std::int32_t id = 0;
    for (const auto& [group, field, values] :
         {std::tuple{"bingo", "winBingo", std::array{1, 10, 50}}, std::tuple{"level", "reachLevel", std::array{2, 5, 10}},
          std::tuple{"days", "consecutiveDays", std::array{2, 7, 30}}})
        for (int tier = 0; tier < 3; ++tier) {
            Project::Achievements::AchievementData grade;
            grade.Id = ++id;
            grade.Code = std::string(group) + "_" + std::array{"bronze", "silver", "gold"}[tier];
            grade.Field = std::string(field);
            grade.Cond = std::string(">=");
            grade.Value = values[tier];
            grade.Enabled = true;
            grade.Award = std::make_shared<const boost::json::object>(
                boost::json::parse(id == 7 ? R"({"credits": 10, "boosters": 2})" : R"({"credits": 100})").as_object());
            catalogue->SetData(*grade.Code, grade);
        }
    auto player = f.RetrieveProxy<Project::Users::ProjectPlayerProxy>(Quillon::TypeKey::Of<Engine::Users::IPlayerProxy>());
    auto records = std::make_shared<Project::Users::AchievementArray>();
    for (const auto& [rid, completed, awarded] : {std::tuple{1, true, true}, std::tuple{2, true, false}, std::tuple{4, true, true},
                                                  std::tuple{5, true, true}, std::tuple{6, true, true}}) {
        Project::Users::ProjectPlayerAchievementData record;
        record.Id = rid;
        record.Completed = completed;
        record.Awarded = awarded;
        records->push_back(record);
    }
    player->SetAchievements(records);
    auto counters = std::make_shared<Project::Users::AchievementCounterMap>();
    (*counters)["winBingo"].Counter = 12;
    (*counters)["reachLevel"].Counter = 12;
    (*counters)["consecutiveDays"].Counter = 1;
    player->SetAchievementsCounters(counters);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Achievements"});
}
// The profile's collections album at its first spread: the active episode on the title page and
// nine episodes on the right, the collections feature's two answers given at once.
class AnswerAlbumEpisodeAtOnce final
    : public Quillon::Patterns::CustomCommand<Project::Collections::CollectionEpisodeProgressNotice> {
public:
    void Execute(const Project::Collections::CollectionEpisodeProgressNotice& query) override {
        if (query.Config != &Project::UI::ProfileTabConfig::ProfileCollectionsTab()) return;
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionEpisodeProgressReceived,
                   Project::Collections::CollectionEpisodeProgressResultNotice(
                       "meadow_episode1", Engine::Utils::TimeUtil::TotalSeconds(Platform::DateTime::UtcNow()) + 90000, 1000,
                       2, false, false, 0b11111, 5, 24, nullptr, query.Config));
    }
};
class AnswerAlbumPageAtOnce final : public Quillon::Patterns::CustomCommand<Project::GameUI::OffsetNotice> {
public:
    void Execute(const Project::GameUI::OffsetNotice& page) override {
        Project::Collections::CollectionEpisodeSegmentResultNotice result;
        result.Offset = page.Offset;
        result.Count = page.Count;
        result.HasNext = true;
        result.HasPrevious = page.Offset > 0;
        for (int i = 0; i < page.Count; ++i)
            result.Statuses.push_back({"meadow_episode" + std::to_string(page.Offset + i + 1), "meadow", i == 0, i == 1, nullptr});
        SendNotice(Project::Collections::ProjectCollectionsNoticeKey::CollectionSegmentEpisodeProgressReceived, result);
    }
};
void ShowProfileCollections(Quillon::Patterns::Facade& f) {
    HoldFriends(f);
    f.BindCommand<AnswerAlbumEpisodeAtOnce>(Project::Collections::ProjectCollectionsNoticeKey::GetCollectionEpisodeProgress);
    f.BindCommand<AnswerAlbumPageAtOnce>(Project::Collections::ProjectCollectionsNoticeKey::GetCollectionSegmentEpisodeProgress);
    f.SendNotice(UINoticeKey::ShowPopupAtTab,
                 Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Collections"});
}

const PopupCase kPopups[] = {
    {"SystemMessage", "SystemMessage", [](auto& f) { f.SendNotice(UINoticeKey::ShowSystemMessage, SampleMessage({})); }},
    {"SystemMessageYesNo", "SystemMessage",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowSystemMessage, SampleMessage(Engine::UI::SystemMessageType::MessageYesNo));
     }},
    // Its frame and buttons, without a round's tabs.
    {"Rewards", "Rewards", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, TabbedPopupConfig::Rewards().AsPopup()); }},
    // The shop at both tabs, with six ticket packs and four (wide) booster packs.
    {"ShopTickets", "Shop", [](auto& f) { ShowShop(f, "Tickets"); }},
    {"ShopBoosters", "Shop", [](auto& f) { ShowShop(f, "Boosters"); }},
    {"ShopFirstTimeBuyer", "Shop", [](auto& f) { ShowShop(f, "Tickets", true); }},
    {"PurchaseSuccessBoosters", "PurchaseSuccess",
     [](auto& f) {
         ShowSuccess(f, Project::UI::PurchaseSuccessNotice{Project::UI::PurchaseSuccessStatus::Pack,
                                                         Project::UI::PurchaseGoods{{"single_daub", 10}, {"gift_box", 5},
                                                                                    {"double_xp", 2}, {"instant_win", 1},
                                                                                    {"tickets", 500}}});
     }},
    {"PurchaseSuccessTickets", "PurchaseSuccess",
     [](auto& f) {
         ShowSuccess(f, Project::UI::PurchaseSuccessNotice{Project::UI::PurchaseSuccessStatus::Credits,
                                                         Project::UI::PurchaseGoods{{"tickets", 123456}}});
     }},
    {"PurchaseFailed", "PurchaseFailed", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::PurchaseFailed().AsPopup()); }},
    // Seven tiles: the widest row a chest gives.
    {"BingoChestReward", "BingoChestReward",
     [](auto& f) {
         Engine::UI::ComponentStates rewards;
         for (const char* name : {"credits", "single_daub", "double_daub", "double_xp", "double_payout", "gift_box",
                                  "instant_win"})
             rewards[name] = 1500;
         const auto* popup = static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::BingoChestReward());
         f.template RetrieveProxy<Engine::UI::UIStateProxy>(Quillon::TypeKey::Of<Engine::UI::UIStateProxy>())
             ->SetComponentStates(popup, rewards);
         f.SendNotice(UINoticeKey::ShowPopup, popup);
     },
     40},  // the row and OK have come in
    {"DailyBonus", "DailyBonus", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyBonus())); }},
    {"DailyWheel", "DailyWheel", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::DailyWheel())); }},
    // After the collect: the close control and the come-back text.
    {"HourlyBonus", "HourlyBonus",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowPopup, static_cast<const Engine::UI::PopupConfigBase*>(&PopupConfig::HourlyBonus()));
     },
     30},
    {"RewardsLevelUpTab", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::LevelUp, "LevelUp"); }},
    {"RewardsTourneyPlacementTab", "Rewards",
     [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Tournaments, "TourneyPlacements"); }},
    // Its booster tabs, each the only one queued.
    {"RewardsChests", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Chest, "Chests"); }},
    {"RewardsQuests", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Quests, "Quests"); }},
    {"RewardsAchievements", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Achievement, "Achievements"); }},
    {"RewardsStarTourney", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::StarTourney, "StarTourney"); }},
    {"UpdateGame", "UpdateGame", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::UpdateGame().AsPopup()); }},
    {"UpdateApplication", "UpdateApplication", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::UpdateApplication().AsPopup()); }},
    {"RoundInProgress", "RoundInProgress", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::RoundInProgress().AsPopup()); }},
    {"Settings", "Settings", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup()); }},
    {"ChooseLanguage", "ChooseLanguage", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ChooseLanguage().AsPopup()); }},
    {"MergeAccounts", "MergeAccounts", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::MergeAccounts().AsPopup()); }},
    {"TournamentEndRewardLeague", "TournamentEndReward",
     [](auto& f) { ShowEndReward<Project::Tournament::TournamentResultData>(f, PopupConfig::TournamentEndReward(), true); }},
    {"TournamentEndRewardNoPlace", "TournamentEndReward",
     [](auto& f) { ShowEndReward<Project::Tournament::TournamentResultData>(f, PopupConfig::TournamentEndReward(), false); }},
    {"StarTourneyEndRewardLeague", "StarTourneyEndReward",
     [](auto& f) { ShowEndReward<Project::Leaderboard::LeaderboardResultData>(f, PopupConfig::StarTourneyEndReward(), true); }},
    {"StarTourneyPanel", "StarTourneyPanel", [](auto& f) { ShowStarTourneyPanel(f); }},
    {"StarTourneyEndRewardNoPlace", "StarTourneyEndReward",
     [](auto& f) { ShowEndReward<Project::Leaderboard::LeaderboardResultData>(f, PopupConfig::StarTourneyEndReward(), false); }},
    // The promotions, each with its served pack (get boosters: three cards, counters in the thousands).
    {"GetBoostersPromo", "GetBoostersPromo", [](auto& f) { ShowPromo(f, PopupConfig::GetBoostersPromo()); }},
    {"HotDealPromo", "HotDealPromo", [](auto& f) { ShowPromo(f, PopupConfig::HotDealPromo()); }},
    {"StarterPackPromo", "StarterPackPromo", [](auto& f) { ShowPromo(f, PopupConfig::StarterPackPromo()); }},
    {"LimitedTimeBundlePromo", "LimitedTimeBundlePromo", [](auto& f) { ShowPromo(f, PopupConfig::LimitedTimeBundlePromo()); }},
    {"RateUsPromo", "RateUsPromo", [](auto& f) { ShowPromo(f, PopupConfig::RateUsPromo()); }},
    {"LikeUsPromo", "LikeUsPromo", [](auto& f) { ShowPromo(f, PopupConfig::LikeUsPromo()); }},
    {"ReturnPromo", "ReturnPromo", [](auto& f) { ShowPromo(f, PopupConfig::ReturnPromo()); }, 50},  // the gift is out
    {"AvailableQuests", "AvailableQuests", [](auto& f) { ShowAvailableQuests(f); }},
    // The patterns popup at each of its five tabs.
    {"PatternsMain", "Patterns", [](auto& f) { ShowPatternsAt(f, "0"); }},
    {"PatternsBoosters", "Patterns", [](auto& f) { ShowPatternsAt(f, "1"); }},
    {"PatternsRewards", "Patterns", [](auto& f) { ShowPatternsAt(f, "2"); }},
    {"PatternsRuby", "Patterns", [](auto& f) { ShowPatternsAt(f, "3"); }},
    {"PatternsStarTourney", "Patterns", [](auto& f) { ShowPatternsAt(f, "4"); }},
    {"RewardsCollections", "Rewards", [](auto& f) { ShowRewardsAt(f, Project::Rewards::RewardsTabOrder::Collections, "Collections"); }},
    {"Profile", "Profile",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowPopupAtTab, Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "Main"});
     }},
    {"ProfileMyFriends", "Profile",
     [](auto& f) {
         HoldFriends(f);
         f.SendNotice(UINoticeKey::ShowPopupAtTab,
                      Engine::UI::UIComponentTabNotice{TabbedPopupConfig::Profile().AsPopup(), "MyFriends"});
     }},
    {"SelectFriends", "SelectFriends",
     [](auto& f) {
         HoldFriends(f);
         f.SendNotice(Project::UI::ProjectUINoticeKey::ShowSelectFriends,
                      Project::UI::ShowSelectFriendsNotice(Project::MessageCenter::ProjectMessageCenterNoticeKey::AskFor,
                                                           "boosters", "help_request", "ASK_FOR_BOOSTERS", "ASK"));
     }},
    // The support popup at each of its tab views; the list with two rows, one read and one not.
    {"SupportMessages", "Support", [](auto& f) { ShowSupport(f, "Messages", true); }},
    {"SupportMessageContent", "Support", [](auto& f) { ShowSupport(f, "MessagesOpened", true); }},
    {"SupportForm", "Support", [](auto& f) { ShowSupport(f, "Support", false); }},
    {"SupportNoMessages", "Support", [](auto& f) { ShowSupport(f, "Messages", false); }},
    {"BeSocial", "BeSocial", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::BeSocial().AsPopup()); }},
    {"Permissions", "Permissions", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Permissions().AsPopup()); }},
    {"ProvideYourEmail", "ProvideYourEmail", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ProvideYourEmail().AsPopup()); }},
    // Before the episode's answer (the content comes with it: the client run shows it).
    {"ActiveCollection", "ActiveCollection", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ActiveCollection().AsPopup()); }},
    {"GiftCenterAccept", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Accept", true); }},
    {"GiftCenterAcceptEmpty", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Accept", false); }},
    {"GiftCenterSend", "GiftCenter", [](auto& f) { ShowGiftCenter(f, "Send", false); }},
    {"ProfileMain", "Profile", ShowProfileMain},
    {"MoreGamesPromo", "MoreGamesPromo", [](auto& f) { ShowOffers(f, PopupConfig::MoreGamesPromo()); }},
    {"HumpDaySalePromo", "HumpDaySalePromo", [](auto& f) { ShowOffers(f, PopupConfig::HumpDaySalePromo()); }},
    {"BoostersSuperPackPromo", "BoostersSuperPackPromo", [](auto& f) { ShowOffers(f, PopupConfig::BoostersSuperPackPromo()); }},
    {"OutOfTickets", "OutOfTickets",
     [](auto& f) {
         f.SendNotice(UINoticeKey::SetComponentState,
                      Engine::UI::UIComponentStateNotice{PopupConfig::OutOfTickets().AsPopup(), "BuyCardsCount", std::any(std::int32_t{3})});
         f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::OutOfTickets().AsPopup());
     }},
    {"NewQuestsPromo", "NewQuestsPromo", [](auto& f) { ShowNewQuests(f); }},
    {"BuyBoostersPromo", "BuyBoostersPromo", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::BuyBoostersPromo().AsPopup()); }},
    {"PlayMobilePromo", "PlayMobilePromo", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::PlayMobilePromo().AsPopup()); }},
    {"ActiveCollectionCollecting", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, false, false); }},
    {"ActiveCollectionAwardWaiting", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, true, true); }},
    {"ActiveCollectionExchanged", "ActiveCollection", [](auto& f) { ShowActiveCollection(f, true, false); }},
    {"ProfileAchievements", "Profile", ShowProfileAchievements, 40},
    {"ProfileCollections", "Profile", ShowProfileCollections, 40},
};

// Panels that may lie over others, each for its reason (a name matches either side of a pair;
// "*" matches any panel).
const std::pair<const char*, const char*> kFloating[] = {
    {"ShadedScreen", "*"},      // the shade dims the scene under a popup
    {"Tutorial", "*"},          // the tutorial's arrows and boxes point at the scene's panels
    {"TutorialMobile", "*"},
    {"TrayNotification", "*"},  // a toast floats over whatever is there
    {"ChatFullScreen", "*"},    // the phone's chat covers the round screen until it is closed
};

bool Floating(const std::string& a, const std::string& b) {
    // Every popup of the list floats over its scene.
    for (const auto& popup : kPopups)
        if (a == popup.view || b == popup.view) return true;
    for (const auto& [x, y] : kFloating) {
        const auto match = [](const char* pattern, const std::string& name) {
            return std::string_view(pattern) == "*" || name == pattern;
        };
        if ((match(x, a) && match(y, b)) || (match(x, b) && match(y, a))) return true;
    }
    return false;
}

std::string Path(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

std::string RectText(const Rect& r) {
    std::ostringstream out;
    out << "(" << std::lround(r.x) << "," << std::lround(r.y) << "," << std::lround(r.width) << ","
        << std::lround(r.height) << ")";
    return out.str();
}

bool Visible(const SceneObject& object) {
    if (!object.IsActiveInHierarchy()) return false;
    if (auto graphic = object.GetComponent<Platform::UI::Graphic>(); graphic && graphic->IsEnabled())
        return graphic->EffectiveAlpha() > 0.01f;
    return true;
}

// Inside every mask and scroll viewport above it (a clipped-away part is not on screen).
bool InsideClips(const SceneObject& object, Platform::UI::Vector2 point) {
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) {
        const bool clips = o->GetComponent<Platform::UI::Mask>() || o->GetComponent<Platform::UI::ScrollRect>();
        if (clips && !Platform::UI::RectOf(*o)->WorldRect().Contains(point)) return false;
    }
    return true;
}

class LayoutTest : public World, public testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        screenType = GetParam().type;
        World::SetUp();
        // The game runs as a mobile platform everywhere; the screen's facts pick the type, as at
        // start-up and after every screen change.
        Engine::App::ApplicationOptions options;
        options.IsMobilePlatform = true;
        facade->RemoveProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>());
        facade->RegisterProxy(Quillon::TypeKey::Of<Engine::App::ApplicationOptionsProxy>(),
                              std::make_shared<Engine::App::ApplicationOptionsProxy>(options));
        auto& screen = Platform::UI::Screen::Of(engine);
        screen.SetSize(GetParam().width, GetParam().height);
        screen.SetDpi(GetParam().dpi);
        screen.SetOrientation(GetParam().height > GetParam().width ? Platform::Device::ScreenOrientation::Portrait
                                                                   : Platform::Device::ScreenOrientation::LandscapeLeft);
        for (Engine::Assets::AssetConfigBase* card : std::initializer_list<Engine::Assets::AssetConfigBase*>{
                 &Project::Assets::ShopTabAssetConfig::ShopTicketElement(),
                 &Project::Assets::ShopTabAssetConfig::ShopBoosterElement(),
                 &Project::Assets::ShopTabAssetConfig::ShopBoosterElementWide(),
                 &Project::Assets::PopupAssetConfig::AvailableQuestElement(),
                 &Project::Assets::SupportTabAssetConfig::SupportRequestElement(),
                 &Project::Assets::PopupAssetConfig::MoreGamesItemElement()})
            provider->sources[card] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*card));
        provider->sources[&Project::Assets::PopupAssetConfig::GetBoostersPromoElement()] =
            Platform::UI::TemplateRegistry::Shared().Find("Popups/GetBoostersPromoElement");
        // The chat views' rows and the friend lists' rows.
        for (Engine::Assets::AssetConfigBase* row : std::initializer_list<Engine::Assets::AssetConfigBase*>{
                 &Project::Assets::ChatPanelComponentAssetConfig::ChatMessageElement(),
                 &Project::Assets::ChatPanelComponentAssetConfig::ChatFullScreenMessageElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileFriendElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileHistoryElement(),
                 &Project::Assets::ProfileAssetConfig::ProfileAchievementElement(),
                 &Project::Assets::PopupAssetConfig::SelectFriendsFriendElement(),
                 &Project::Assets::GiftCenterTabAssetConfig::GiftCenterRequestElement()})
            provider->sources[row] = Platform::UI::TemplateRegistry::Shared().Find(PathOf(*row));
        Frames(2);
        ASSERT_EQ(scenes->ScreenType(), GetParam().type);
    }

    Rect ScreenRect() const {
        const auto& s = Platform::UI::Screen::Of(const_cast<Platform::GameEngine&>(engine));
        return {0, 0, static_cast<float>(s.Width()), static_cast<float>(s.Height())};
    }

    // What a panel draws: the screen rects of its visible images (texts lie on them).
    static std::vector<std::pair<const SceneObject*, Rect>> Drawn(const SceneObject& panel) {
        std::vector<std::pair<const SceneObject*, Rect>> drawn;
        panel.Walk(false, [&](const SceneObject& o) {
            auto graphic = o.GetComponent<Platform::UI::Graphic>();
            if (!graphic || !graphic->IsEnabled() || graphic->EffectiveAlpha() <= 0.01f) return true;
            if (o.GetComponent<Platform::UI::Text>() || o.GetComponent<Platform::UI::HitArea>()) return true;
            const Rect r = Platform::UI::RectOf(o)->WorldRect();
            if (r.width > 0 && r.height > 0) drawn.emplace_back(&o, r);
            return true;
        });
        return drawn;
    }

    // The panels shown now: the views in the scene's layers (the background's layers hold the
    // backdrop, under everything by design).
    std::vector<std::shared_ptr<SceneObject>> Panels() const {
        std::vector<std::shared_ptr<SceneObject>> panels;
        for (const auto* layer : Engine::UI::SceneLayerConfig::GetList()) {
            if (layer == &Engine::UI::SceneLayerConfig::Background() ||
                layer == &Engine::UI::SceneLayerConfig::BackgroundOver() ||
                layer == &Engine::UI::SceneLayerConfig::Underlaying() || !layer->Container())
                continue;
            for (const auto& child : layer->Container()->Children())
                if (child->IsAlive() && child->IsActiveInHierarchy()) panels.push_back(child);
        }
        return panels;
    }

    // `only`: the panel whose buttons and texts are checked (a popup over its scene); all of them
    // when empty.
    void CheckScreen(const std::string& what, const std::string& only = {}) {
        SCOPED_TRACE(what + " at " + GetParam().name);
        const Rect screen = ScreenRect();
        const auto panels = Panels();
        ASSERT_FALSE(panels.empty());
        if (!only.empty()) {
            ASSERT_TRUE(std::any_of(panels.begin(), panels.end(), [&](const auto& p) { return p->Name() == only; }))
                << only << " is not shown";
        }
        auto& input = Platform::UI::InputSystem::Of(engine);
        for (const auto& panel : panels) {
            if (!only.empty() && panel->Name() != only) continue;
            panel->Walk(false, [&](const SceneObject& o) {
                // Buttons, toggles and text inputs the player can press.
                const auto pressable = [](const SceneObject& x) {
                    return x.GetComponent<Platform::UI::Button>() || x.GetComponent<Platform::UI::Toggle>() ||
                           x.GetComponent<Platform::UI::InputField>();
                };
                if (auto button = o.GetComponent<Platform::UI::Selectable>(); button && pressable(o) &&
                                                                              button->IsEnabled() &&
                                                                              button->IsInteractableNow() && Visible(o)) {
                    const Rect r = Platform::UI::RectOf(o)->WorldRect();
                    const Platform::UI::Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
                    if (InsideClips(o, centre)) {
                        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.XMax() <= screen.width + 0.5f &&
                                    r.YMax() <= screen.height + 0.5f)
                            << Path(o) << " lies outside the screen: " << RectText(r);
                        auto hit = input.HitTest(centre);
                        const SceneObject* by = hit.get();
                        while (by && !pressable(*by)) by = by->Parent();
                        EXPECT_EQ(by, &o) << Path(o) << " is not reached at its centre: the hit names "
                                          << (hit ? Path(*hit) : std::string("nothing"));
                    }
                }
                // Texts: 11 pixels at least, words whole.
                if (auto text = o.GetComponent<Platform::UI::Text>();
                    text && text->IsEnabled() && !text->VisibleText().empty() && Visible(o)) {
                    EXPECT_GE(text->DrawnPixelSize(), Platform::UI::kMinTextPixels - 0.05f)
                        << Path(o) << " \"" << text->VisibleText() << "\" is drawn at " << text->DrawnPixelSize()
                        << " px";
                    EXPECT_TRUE(text->FitsRect())
                        << Path(o) << " \"" << text->VisibleText() << "\" breaks inside a word or overflows";
                }
                return true;
            });
        }
        for (std::size_t i = 0; i < panels.size(); ++i)
            for (std::size_t j = i + 1; j < panels.size(); ++j) {
                if (Floating(panels[i]->Name(), panels[j]->Name())) continue;
                const auto a = Drawn(*panels[i]), b = Drawn(*panels[j]);
                [&] {
                    for (const auto& [x, ra] : a)
                        for (const auto& [y, rb] : b) {
                            const float w = std::min(ra.XMax(), rb.XMax()) - std::max(ra.x, rb.x);
                            const float h = std::min(ra.YMax(), rb.YMax()) - std::max(ra.y, rb.y);
                            if (w > 1 && h > 1) {
                                ADD_FAILURE() << Path(*x) << " " << RectText(ra) << " and " << Path(*y) << " "
                                              << RectText(rb) << " overlap";
                                return;  // one line per pair of panels
                            }
                        }
                }();
            }
    }
    // The round's cards without a server: a model holding `count` fixture cards (column c holds
    // the numbers of its letter), and the game's card templates loaded, as a bought round has them.
    void HoldCards(int count) {
        auto& templates = Platform::UI::TemplateRegistry::Shared();
        for (auto* group : {&Project::Assets::GameAssetGroupConfig::GameAssetGroup(),
                            &Project::Assets::GameAssetGroupConfig::GameMobileAssetGroup()})
            for (auto* asset : group->Members)
                if (auto tree = templates.Find(PathOf(*asset))) {
                    provider->sources[asset] = tree;
                    store->stored[asset] = std::any(tree);
                }
        Project::BingoGame::CardList cards;
        for (std::int64_t id = 1; id <= count; ++id) {
            Project::BingoGame::CardData card;
            card.Id = id;
            card.Cells = std::make_shared<std::vector<Project::BingoGame::CellData>>();
            for (int i = 0; i < 25; ++i) {
                Project::BingoGame::CellData cell;
                cell.Value = (i % 5) * 15 + i / 5 + 1 + static_cast<int>(id) % 10;
                card.Cells->push_back(cell);
            }
            cards[id] = card;
        }
        auto model = std::make_shared<Project::BingoGame::RoomStateProxy>();
        model->SetCards(cards);
        facade->RegisterProxy(Quillon::TypeKey::Of<Project::BingoGame::RoomStateProxy>(), model);
    }
    // The card views made on the screen (under the cards component's positioners).
    std::size_t CardViews() const {
        std::size_t n = 0;
        for (const auto& panel : Panels())
            panel->Walk(false, [&](const SceneObject& o) {
                n += o.Name() == "Card" && o.Parent() && o.Parent()->Name().starts_with("Positioner");
                return true;
            });
        return n;
    }
};

TEST_P(LayoutTest, TheLobbyTheCardChoiceAndTheGameScreenFit) {
    for (const char* scene : {"Lobby", "ChooseCards", "Game"}) {
        ShowScene(scene, 20);
        CheckScreen(scene);
    }
}

// The game screen of a round with the most cards a player can play: each card's cells and BINGO
// button lie inside the screen, are reached at their centres and clear the other panels.
TEST_P(LayoutTest, TheGameScreenWithItsCardsFits) {
    constexpr int kMostCards = 4;
    HoldCards(kMostCards);
    ShowScene("Game", 20);
    for (int frame = 0; frame < 60 && CardViews() < kMostCards; ++frame) engine.Step(0.05);
    ASSERT_EQ(CardViews(), static_cast<std::size_t>(kMostCards));
    CheckScreen("Game with cards");
}

TEST_P(LayoutTest, EveryPopupWithItsOwnTemplateFits) {
    ShowScene("Lobby", 20);
    for (const auto& popup : kPopups) {
        popup.show(*facade);
        Frames(popup.frames);
        CheckScreen(popup.name, popup.view);
        // HEATHMOOR_LAYOUT_SHOTS=DIR writes each popup's picture, to look at by eye.
        if (const char* dir = std::getenv("HEATHMOOR_LAYOUT_SHOTS")) {
            std::string file = std::string(dir) + "/" + popup.name + "-" + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height) + ".png";
            auto& renderer = Platform::Screen::Renderer::Of(engine);
            (void)renderer.Render();
            EXPECT_TRUE(renderer.WritePng(file)) << file;
        }
        for (const bool modal : {true, false}) facade->SendNotice(UINoticeKey::HideAllPopups, modal);
        Frames(10);
    }
}

// The room chat panel takes the left column of the card choice and the right column under the
// boosters on the game screen, clear of the panels beside it. Only the desktop scenes have it.
TEST_P(LayoutTest, TheChatPanelSitsInTheChatRoom) {
    if (GetParam().type != ScreenType::Landscape) GTEST_SKIP() << "the phone scenes have no chat panel";
    const float k = Platform::UI::CanvasScale::Of(engine).Factor(), w = ScreenRect().width;
    const struct {
        const char* scene;
        Rect room;  // screen pixels
    } rooms[] = {{"ChooseCards", {8 * k, 8 * k, 340 * k, 588 * k}},
                 {"Game", {w - 348 * k, 8 * k, 340 * k, 188 * k}}};
    for (const auto& [scene, room] : rooms) {
        SCOPED_TRACE(scene);
        ShowScene(scene, 20);
        const SceneObject* chat = nullptr;
        for (const auto& panel : Panels())
            if (panel->Name() == "ChatPanel") chat = panel.get();
        ASSERT_NE(chat, nullptr);
        const Rect r = Platform::UI::RectOf(*chat)->WorldRect();
        EXPECT_TRUE(r.x >= room.x - 0.5f && r.y >= room.y - 0.5f && r.XMax() <= room.XMax() + 0.5f &&
                    r.YMax() <= room.YMax() + 0.5f)
            << RectText(r) << " outside " << RectText(room);
    }
}

// The phone's full-screen chat over the game screen, with a few lines and each picker open: every
// button inside the screen and reachable, at both phone orientations.
TEST_P(LayoutTest, ThePhoneChatFitsWithEachPickerOpen) {
    if (GetParam().type == ScreenType::Landscape) GTEST_SKIP() << "the desktop scenes have the room chat panel";
    ShowScene("Game", 20);
    facade->SendNotice(UINoticeKey::ShowUIComponent,
                       Engine::UI::UIComponentNotice{&Project::UI::UIComponentConfig::ChatFullScreen(), nullptr});
    Frames(10);
    std::vector<Project::UI::Data::ChatMessageData> lines;
    for (int i = 1; i <= 12; ++i)
        lines.push_back({i, "u" + std::to_string(i),
                         "<link=\"" + std::to_string(i) + "\"><b>Guest " + std::to_string(1000 + i) +
                             ":</b></link> " + (i % 3 ? "Good luck everyone <sprite name=\"(bingo)\">" :
                                                        "a much longer line that has to wrap over the width of the phone")});
    facade->SendNotice(Project::Chat::ChatFullScreenNoticeKey::MessagesUpdated, lines);
    Frames(5);
    const SceneObject* chat = nullptr;
    for (const auto& panel : Panels())
        if (panel->Name() == "ChatFullScreen") chat = panel.get();
    ASSERT_NE(chat, nullptr);
    auto view = std::const_pointer_cast<SceneObject>(chat->shared_from_this());
    auto list = view->GetComponent<Project::UI::ChatFullScreenBehaviour>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->ElementsCount(), 12);
    EXPECT_FALSE(list->ListRealElements().empty());
    for (const auto open : {Project::Chat::ChatFullScreenNoticeKey::OpenSmiles,
                            Project::Chat::ChatFullScreenNoticeKey::OpenFastMessages}) {
        facade->SendNotice(open, view);
        Frames(10);
        const std::string name = open == Project::Chat::ChatFullScreenNoticeKey::OpenSmiles ? "ChatFullScreenSmiles"
                                                                                           : "ChatFullScreenFastMessages";
        ASSERT_NE(view->Find(name), nullptr) << name;
        CheckScreen(name, "ChatFullScreen");
        if (const char* dir = std::getenv("HEATHMOOR_LAYOUT_SHOTS")) {
            auto& renderer = Platform::Screen::Renderer::Of(engine);
            (void)renderer.Render();
            EXPECT_TRUE(renderer.WritePng(std::string(dir) + "/" + name + "-" + std::to_string(GetParam().width) +
                                          "x" + std::to_string(GetParam().height) + ".png"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FourScreens, LayoutTest, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<ScreenCase>& screen) {
                             std::string name;
                             for (const char* c = screen.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace LayoutTest
